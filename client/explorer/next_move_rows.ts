// The next-move list as shown: sorted, with the tail beyond the first moves folded into one row.
import type { NextMoveStats } from '../endpoints/positions';

export type MoveSortColumn = 'games' | 'white' | 'draws' | 'black';
export interface MoveSort {
  column: MoveSortColumn;
  dir: 'asc' | 'desc';
}

export const DEFAULT_MOVE_SORT: MoveSort = { column: 'games', dir: 'desc' };
export const SHOWN_MOVES = 7;

// A click on the sorted column turns it round; another column starts with the most first.
export function next_move_sort(current: MoveSort, column: MoveSortColumn): MoveSort {
  if (current.column === column) return { column, dir: current.dir === 'desc' ? 'asc' : 'desc' };
  return { column, dir: 'desc' };
}

const share = (move: NextMoveStats, column: MoveSortColumn) => (column === 'games' ? move.count : move.count > 0 ? move[column] / move.count : 0);

// Ties go to more games, then the move's name.
export function sort_moves(moves: NextMoveStats[], sort: MoveSort): NextMoveStats[] {
  const sign = sort.dir === 'desc' ? -1 : 1;
  return [...moves].sort((a, b) => sign * (share(a, sort.column) - share(b, sort.column)) || b.count - a.count || a.san.localeCompare(b.san));
}

export interface OtherMoves {
  moves: NextMoveStats[];
  count: number;
  white: number;
  draws: number;
  black: number;
  share: number;
}

export interface MoveRows {
  shown: NextMoveStats[];
  others: OtherMoves | null;
}

export function fold_moves(sorted: NextMoveStats[], total: number, unfolded: boolean): MoveRows {
  if (unfolded || sorted.length <= SHOWN_MOVES) return { shown: sorted, others: null };
  const rest = sorted.slice(SHOWN_MOVES);
  const sum = (pick: (move: NextMoveStats) => number) => rest.reduce((n, move) => n + pick(move), 0);
  const count = sum((move) => move.count);
  return {
    shown: sorted.slice(0, SHOWN_MOVES),
    others: { moves: rest, count, white: sum((m) => m.white), draws: sum((m) => m.draws), black: sum((m) => m.black), share: total > 0 ? count / total : 0 },
  };
}
