import { describe, expect, it } from 'vitest';
import {
  history_key,
  LAST_KEY,
  merge_histories,
  OLD_HISTORY_KEY,
  prep_pairs,
  push_history,
  read_last,
  sanitize_entry,
  take_old_history,
  user_side,
  write_last,
  type PrepEntry,
} from './prep_filters';

function memory(initial: Record<string, string> = {}) {
  const data = new Map(Object.entries(initial));
  return {
    data,
    getItem: (key: string) => data.get(key) ?? null,
    setItem: (key: string, value: string) => void data.set(key, value),
    removeItem: (key: string) => void data.delete(key),
  };
}

const entry = (player: string, savedAt: number, more: Partial<PrepEntry> = {}): PrepEntry => ({
  player,
  players: [player],
  color: 'both',
  gameTypes: [],
  sinceYears: null,
  view: 'summary',
  savedAt,
  ...more,
});

describe('the last preparation on this device', () => {
  it.each([
    ['no string player', { players: ['A'] }, null],
    ['a player without names', { player: 'Carlsen' }, { players: ['Carlsen'], color: 'both', gameTypes: [], sinceYears: null, view: 'summary' }],
    [
      'all fields',
      { player: 'A', players: ['A', 'B'], color: 'black', gameTypes: ['blitz'], sinceYears: 3, view: 'board', savedAt: 5 },
      { players: ['A', 'B'], color: 'black', gameTypes: ['blitz'], sinceYears: 3, view: 'board' },
    ],
  ])('%s', (_, stored, expected) => {
    expect(read_last(memory({ [LAST_KEY]: JSON.stringify(stored) }))).toEqual(expected);
  });

  it('is written only with a name and read back the same', () => {
    const storage = memory();
    write_last(storage, { players: [], color: 'both', gameTypes: [], sinceYears: null, view: 'summary' }, 1);
    expect(storage.data.has(LAST_KEY)).toBe(false);
    const filters = { players: ['José', 'Jose'], color: 'white' as const, gameTypes: ['rapid'], sinceYears: 5, view: 'list' as const };
    write_last(storage, filters, 7);
    expect(JSON.parse(storage.data.get(LAST_KEY)!)).toMatchObject({ player: 'José', savedAt: 7 });
    expect(read_last(storage)).toEqual(filters);
  });
});

describe('the history of preparations', () => {
  it.each([
    ['blank player', { player: ' ' }, null],
    [
      'odd fields',
      { player: 'A', players: ['A', '', 3, 'B'], color: 'red', gameTypes: ['blitz', 4], sinceYears: '3', view: 'tree' },
      entry('A', 0, { players: ['A', 'B'], gameTypes: ['blitz'] }),
    ],
  ])('sanitises %s', (_, raw, expected) => {
    expect(sanitize_entry(raw)).toEqual(expected);
  });

  it('keeps at most 20 names', () => {
    expect(sanitize_entry({ player: 'A', players: Array.from({ length: 25 }, (_, i) => `N${i}`) })!.players).toHaveLength(20);
  });

  it('keys on the first name, colour, sorted types and period only', () => {
    const a = entry('A', 1, { players: ['A', 'B'], gameTypes: ['rapid', 'blitz'], view: 'board' });
    const b = entry('A', 2, { players: ['A', 'C'], gameTypes: ['blitz', 'rapid'], view: 'list' });
    expect(history_key(a)).toBe('A|both|blitz,rapid|all');
    expect(history_key(a)).toBe(history_key(b));
    expect(history_key({ ...a, sinceYears: 3 })).toBe('A|both|blitz,rapid|3');
  });

  it('puts a new entry first, replaces its equal and keeps ten', () => {
    const old = Array.from({ length: 10 }, (_, i) => entry(`P${i}`, 100 - i));
    const pushed = push_history(old, entry('P3', 200, { players: ['P3', 'Q'] }));
    expect(pushed.map((e) => e.player)).toEqual(['P3', 'P0', 'P1', 'P2', 'P4', 'P5', 'P6', 'P7', 'P8', 'P9']);
    expect(pushed[0]!.players).toEqual(['P3', 'Q']);
    expect(push_history(old, entry('New', 300))).toHaveLength(10);
  });

  it('merges the older device list once, the newer equal entry winning', () => {
    const storage = memory({ [OLD_HISTORY_KEY]: JSON.stringify([entry('A', 50, { view: 'list' }), entry('B', 5), { player: '' }]) });
    const merged = take_old_history(storage, [entry('A', 10), entry('C', 20)]);
    expect(merged!.map((e) => [e.player, e.savedAt])).toEqual([['A', 50], ['C', 20], ['B', 5]]);
    expect(storage.data.has(OLD_HISTORY_KEY)).toBe(false);
    expect(take_old_history(storage, [])).toBeNull();
    expect(merge_histories(Array.from({ length: 8 }, (_, i) => entry(`X${i}`, i)), [entry('Y', 1), entry('Z', 2), entry('W', 3)])).toHaveLength(10);
  });
});

describe('the preparation calls', () => {
  it('repeat the names, join types and send the first year of the period', () => {
    const pairs = prep_pairs({ players: ['A', 'B'], color: 'both', gameTypes: ['rapid', 'blitz'], sinceYears: 3, view: 'summary' }, 2026);
    expect(pairs).toEqual([['player', 'A'], ['player', 'B'], ['gameTypes', 'rapid,blitz'], ['sinceYear', '2024']]);
    expect(prep_pairs({ players: ['A'], color: 'both', gameTypes: [], sinceYears: null, view: 'summary' }, 2026)).toEqual([['player', 'A']]);
  });
});

describe('the side the user prepares', () => {
  it.each([
    ['white', 'white', 'black'],
    ['black', 'black', 'white'],
    ['both', 'black', 'black'],
    ['both', 'white', 'white'],
  ] as const)('against %s, having chosen %s, is %s', (color, chosen, expected) => {
    expect(user_side(color, chosen)).toBe(expected);
  });
});
