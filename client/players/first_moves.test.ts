import { describe, expect, it } from 'vitest';
import { encode_replies, OLD_FIRST_MOVES_KEY, sanitize_first_moves, take_old_first_moves, toggle_move } from './first_moves';

describe('first moves the coverage follows', () => {
  it.each([
    ['not an object', 'e4', { white: [], black: {} }],
    ['marks, duplicates and junk', { white: ['e4!', 'e4', 'Nf3+', 'x', 'e8=Q#', 7], black: {} }, { white: ['e4', 'Nf3'], black: {} }],
    ['reply keys cleaned', { white: [], black: { 'e4?': ['c5', 'c5!?'], 'bad key!!!!': ['e5'] } }, { white: [], black: { e4: ['c5'] } }],
  ])('sanitises %s', (_, raw, expected) => {
    expect(sanitize_first_moves(raw)).toEqual(expected);
  });

  it('keeps ten moves per list and twenty reply keys', () => {
    const many = Array.from({ length: 15 }, (_, i) => `a${i}`);
    const black = Object.fromEntries(many.concat(many.map((m) => `b${m}`)).map((key) => [key, many]));
    const clean = sanitize_first_moves({ white: many, black });
    expect(clean.white).toHaveLength(10);
    expect(Object.keys(clean.black)).toHaveLength(20);
    expect(clean.black['a0']).toHaveLength(10);
  });

  it('encodes the reply map with sorted keys', () => {
    expect(encode_replies({ e4: ['c5', 'e5'], d4: ['Nf6'] })).toBe('d4:Nf6,e4:c5|e5');
    expect(encode_replies({})).toBe('');
  });

  const offered = [
    { san: 'e4', on: true },
    { san: 'd4', on: false },
    { san: 'c4', on: true },
  ];
  it.each([
    ['adds in the offered order', 'd4', ['e4', 'd4', 'c4']],
    ['removes one', 'c4', ['e4']],
  ])('a chip press %s', (_, move, expected) => {
    expect(toggle_move(offered, move)).toEqual(expected);
  });

  it('never leaves nothing on', () => {
    expect(toggle_move([{ san: 'e4', on: true }, { san: 'd4', on: false }], 'e4')).toBeNull();
  });

  it('adopts the old device list only while the account has no White moves', () => {
    const store = (text: string) => {
      const data = new Map([[OLD_FIRST_MOVES_KEY, text]]);
      return { data, getItem: (k: string) => data.get(k) ?? null, removeItem: (k: string) => void data.delete(k) };
    };
    const fresh = store('["e4","d4"]');
    expect(take_old_first_moves(fresh, { white: [], black: { e4: ['c5'] } })).toEqual({ white: ['e4', 'd4'], black: { e4: ['c5'] } });
    expect(fresh.data.size).toBe(0);
    const taken = store('["d4"]');
    expect(take_old_first_moves(taken, { white: ['e4'], black: {} })).toBeNull();
    expect(taken.data.size).toBe(0);
  });
});
