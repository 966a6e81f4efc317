import { describe, expect, it } from 'vitest';
import type { NextMoveStats } from '../endpoints/positions';
import { DEFAULT_MOVE_SORT, fold_moves, next_move_sort, sort_moves } from './next_move_rows';

const move = (san: string, count: number, white = 0, draws = 0, black = 0): NextMoveStats => ({
  san,
  uci: '',
  count,
  white,
  draws,
  black,
  firstYear: null,
  lastYear: null,
  topClassical: [],
  topRapidBlitz: [],
  topGames: [],
});

describe('next-move sorting', () => {
  const moves = [move('d4', 10, 5, 5, 0), move('c4', 10, 6, 0, 4), move('e4', 20, 8, 2, 10), move('Nf3', 10, 5, 5, 0)];
  const sans = (list: NextMoveStats[]) => list.map((m) => m.san);

  it.each([
    ['games, most first; ties by name', DEFAULT_MOVE_SORT, ['e4', 'c4', 'd4', 'Nf3']],
    ['games, fewest first', { column: 'games', dir: 'asc' }, ['c4', 'd4', 'Nf3', 'e4']],
    ['white share; ties by games then name', { column: 'white', dir: 'desc' }, ['c4', 'd4', 'Nf3', 'e4']],
    ['black share, lowest first; ties by games', { column: 'black', dir: 'asc' }, ['d4', 'Nf3', 'c4', 'e4']],
  ] as const)('%s', (_, sort, expected) => {
    expect(sans(sort_moves(moves, sort))).toEqual(expected);
  });

  it('a click toggles the sorted column and starts another at most first', () => {
    expect(next_move_sort(DEFAULT_MOVE_SORT, 'games')).toEqual({ column: 'games', dir: 'asc' });
    expect(next_move_sort({ column: 'white', dir: 'asc' }, 'draws')).toEqual({ column: 'draws', dir: 'desc' });
  });
});

describe('folding the tail', () => {
  const nine = Array.from({ length: 9 }, (_, i) => move(`m${i}`, 10 - i, 1, 2, 3));

  it('with 9 moves shows 7 and sums the other 2 with their share', () => {
    const rows = fold_moves(nine, 100, false);
    expect(rows.shown.map((m) => m.san)).toEqual(['m0', 'm1', 'm2', 'm3', 'm4', 'm5', 'm6']);
    expect(rows.others).toMatchObject({ count: 5, white: 2, draws: 4, black: 6, share: 0.05 });
    expect(rows.others?.moves.map((m) => m.san)).toEqual(['m7', 'm8']);
  });

  it.each([
    ['unfolded', nine, true],
    ['seven or fewer', nine.slice(0, 7), false],
  ])('%s: everything shows', (_, moves, unfolded) => {
    expect(fold_moves(moves, 100, unfolded)).toEqual({ shown: moves, others: null });
  });
});
