import { describe, expect, it } from 'vitest';
import { asks_server, select_all_action, suggestions } from './name_suggestions';

const names = (...list: [string, number][]) => list.map(([name, count]) => ({ name, count }));

describe('name suggestions', () => {
  const all = names(['Carlsen, Magnus', 900], ['José Martínez', 40], ['Jose Martinez', 12], ['Nakamura, Hikaru', 700]);

  it('finds accented names from plain text and sorts by games', () => {
    expect(suggestions(all, ' jose ', []).map((e) => e.name)).toEqual(['José Martínez', 'Jose Martinez']);
    expect(suggestions(all, 'MARTÍ', []).map((e) => e.name)).toEqual(['José Martínez', 'Jose Martinez']);
  });

  it('shows the first fifty in the server order without text', () => {
    const many = Array.from({ length: 70 }, (_, i) => ({ name: `N${i}`, count: i }));
    expect(suggestions(many, '', []).map((e) => e.name)).toEqual(many.slice(0, 50).map((e) => e.name));
  });

  it('adds matching server names not yet listed and keeps a hundred', () => {
    const server = names(['José Martínez', 40], ['Josef Novak', 500], ['Unrelated', 9999]);
    expect(suggestions(all, 'jose', server).map((e) => e.name)).toEqual(['Josef Novak', 'José Martínez', 'Jose Martinez']);
    const many = Array.from({ length: 150 }, (_, i) => ({ name: `Jose ${i}`, count: i }));
    const shown = suggestions(many, 'jose', names(['Jose top', 10_000]));
    expect(shown).toHaveLength(100);
    expect(shown[0]!.name).toBe('Jose top');
  });

  it('asks the server from three letters', () => {
    expect([asks_server('jo'), asks_server(' jos '), asks_server('Jé')]).toEqual([false, true, false]);
  });

  it.each([
    ['no text', '', [], null],
    ['one suggestion', 'a', ['x'], null],
    ['some not chosen', 'jose', ['José Martínez'], 'select'],
    ['all chosen', 'jose', ['José Martínez', 'Jose Martinez'], 'unselect'],
  ])('select-all row with %s', (_, text, chosen, expected) => {
    const shown = text === 'a' ? names(['A', 1]) : names(['José Martínez', 40], ['Jose Martinez', 12]);
    expect(select_all_action(shown, chosen, text)).toBe(expected);
  });
});
