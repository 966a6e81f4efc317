// The columns of the games list: which show, how a click sorts them, what the header menu may do.
import type { GameSort, PositionGame, SortDir } from '../endpoints/positions';

export type GameColumn = 'white' | 'whiteElo' | 'black' | 'blackElo' | 'result' | 'gameDate' | 'event' | 'collection' | 'nextSan';
export const GAME_COLUMNS: readonly GameColumn[] = ['white', 'whiteElo', 'black', 'blackElo', 'result', 'gameDate', 'event', 'collection', 'nextSan'];

export interface GamesSort {
  sort: GameSort;
  dir: SortDir;
}

export const DEFAULT_GAMES_SORT: GamesSort = { sort: 'gameDate', dir: 'desc' };

const STARTS_ASCENDING: readonly GameSort[] = ['white', 'black', 'event', 'result'];

export const first_dir = (column: GameSort): SortDir => (STARTS_ASCENDING.includes(column) ? 'asc' : 'desc');

export function next_games_sort(current: GamesSort, column: GameSort): GamesSort {
  if (current.sort === column) return { sort: column, dir: current.dir === 'asc' ? 'desc' : 'asc' };
  return { sort: column, dir: first_dir(column) };
}

// Pointless when every game goes on with the same move (or none does).
export function shows_move_column(games: PositionGame[]): boolean {
  return new Set(games.map((game) => game.nextSan)).size > 1;
}

export const can_hide = (visible: readonly GameColumn[], column: GameColumn) => visible.includes(column) && visible.length >= 2;

// The columns on screen: not hidden, and the move column only when it says something.
export function visible_columns(hidden: ReadonlySet<GameColumn>, move_column: boolean): GameColumn[] {
  return GAME_COLUMNS.filter((column) => !hidden.has(column) && (column !== 'nextSan' || move_column));
}

// "12. Nf3" or "12… Nf6"; empty at the end of a game's line.
export function next_move_text(game: Pick<PositionGame, 'nextSan' | 'nextNumber' | 'nextIsWhite'>): string {
  if (!game.nextSan) return '';
  if (game.nextNumber === null) return game.nextSan;
  return `${game.nextNumber}${game.nextIsWhite === false ? '…' : '.'} ${game.nextSan}`;
}
