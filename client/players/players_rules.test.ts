import { describe, expect, it } from 'vitest';
import { default_target, index_merge_body, names_after_merge, renamed_games } from './merge_rules';
import { COLS_KEY, DEFAULT_SORT, duplicates_query, index_query, next_sort, parse_min_games, range_text, read_columns, resize_column } from './players_list';

describe('players list', () => {
  it.each([
    ['a new column starts descending', DEFAULT_SORT, 'games', { sort: 'games', dir: 'desc' }],
    ['names start ascending', DEFAULT_SORT, 'name', { sort: 'name', dir: 'asc' }],
    ['the active column flips', { sort: 'name', dir: 'asc' }, 'name', { sort: 'name', dir: 'desc' }],
    ['and flips back', { sort: 'elo', dir: 'desc' }, 'elo', { sort: 'elo', dir: 'asc' }],
  ] as const)('%s', (_, current, column, expected) => {
    expect(next_sort(current, column)).toEqual(expected);
  });

  it('omits empty values and sends the switches only when on', () => {
    const base = { q: ' ', sort: 'elo', dir: 'desc', filter: 'all', minGames: null, showEngines: false, showNoFide: false, page: 0 } as const;
    expect(index_query(base)).toBe('sort=elo&dir=desc&limit=100&offset=0');
    expect(index_query({ ...base, q: 'jose', filter: 'nofide', minGames: 0, showEngines: true, showNoFide: true, page: 2 })).toBe(
      'q=jose&sort=elo&dir=desc&filter=nofide&minGames=0&limit=100&offset=200&showEngines=true&showNoFide=true',
    );
  });

  it('asks duplicates with at least one game', () => {
    expect(duplicates_query('', 0)).toBe('minGames=1&limit=200');
    expect(duplicates_query('ca', 5)).toBe('q=ca&minGames=5&limit=200');
  });

  it.each([
    ['', null],
    ['0', 0],
    [' 12 ', 12],
    ['-3', null],
    ['1.5', null],
  ])('min games %j reads %j', (text, expected) => {
    expect(parse_min_games(text)).toBe(expected);
  });

  it('shows the range of a page', () => {
    expect(range_text(1, 100, 250)).toBe('101–200 / 250');
    expect(range_text(0, 0, 0)).toBe('0 / 0');
  });

  it('keeps column widths above their minimums', () => {
    const storage = { getItem: (key: string) => (key === COLS_KEY ? JSON.stringify({ name: 90, games: 200, elo: 'x', other: 5 }) : null) };
    expect(read_columns(storage)).toEqual({ name: 160, games: 200 });
    expect(read_columns({ getItem: () => '{bad' })).toEqual({});
    expect(resize_column({ name: 300 }, 'fide', 20)).toEqual({ name: 300, fide: 96 });
  });
});

describe('merging', () => {
  it('proposes the name with most games, the longer on a tie', () => {
    const rows = [
      { name: 'Carlsen, M', games: 40 },
      { name: 'Carlsen, Magnus', games: 40 },
      { name: 'Carlsen,Magnus', games: 3 },
    ];
    const target = default_target(rows);
    expect(target!.name).toBe('Carlsen, Magnus');
    expect(renamed_games(rows, target)).toBe(43);
    expect(default_target([])).toBeNull();
  });

  const rows = [
    { id: 1, name: 'Carlsen, M' },
    { id: 2, name: 'Carlsen, Magnus' },
    { id: 3, name: 'Carlsen,Magnus' },
  ];
  it.each([
    ['the name unchanged', 2, ' Carlsen, Magnus ', { targetId: 2, sourceIds: [1, 3] }],
    ['a new name', 1, 'Magnus Carlsen', { targetId: 1, sourceIds: [2, 3], name: 'Magnus Carlsen' }],
    ['no target', null, 'X', null],
    ['a blank name', 2, '  ', null],
  ])('posts with %s', (_, target, name, expected) => {
    expect(index_merge_body(rows, target, name)).toEqual(expected);
  });

  it('needs two names', () => {
    expect(index_merge_body(rows.slice(0, 1), 1, 'A')).toBeNull();
  });

  it('keeps old spellings chosen only when collections were skipped', () => {
    expect(names_after_merge(['A', 'B', 'C'], 'B', 0)).toEqual(['B']);
    expect(names_after_merge(['A', 'B', 'C'], 'B', 2)).toEqual(['B', 'A', 'C']);
    expect(names_after_merge(['A', 'B'], 'Typed', 1)).toEqual(['Typed', 'A', 'B']);
  });
});
