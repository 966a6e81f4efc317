import type { DeletedFilter, GameListQuery } from '../endpoints/games';

export interface GameView {
  page: number;
  pageSize: number;
  search: string;
  eco: string;
  result: string;
  gameType: string;
  minElo: number | null;
  tagId: string | null; // a move tag
  fen: string | null; // games reaching this position
  repId: string | null; // games reaching this repertoire
  showDeleted: DeletedFilter;
  sortBy: string;
  sortDir: 'asc' | 'desc';
  userSorted: boolean;
}

export const DEFAULT_GAME_VIEW: GameView = {
  page: 1,
  pageSize: 100,
  search: '',
  eco: '',
  result: '',
  gameType: '',
  minElo: null,
  tagId: null,
  fen: null,
  repId: null,
  showDeleted: 'hide',
  sortBy: 'gameDate',
  sortDir: 'desc',
  userSorted: false,
};

export const view_key = (collection_id: string) => `qmCollectionView:${collection_id}`;

const DELETED_FILTERS: readonly string[] = ['hide', 'all', 'only'];

export function parse_game_view(raw: string | null): GameView {
  let stored: Record<string, unknown> = {};
  try {
    const parsed: unknown = raw === null ? null : JSON.parse(raw);
    if (typeof parsed === 'object' && parsed !== null) stored = parsed as Record<string, unknown>;
  } catch {
    // An unreadable entry is the same as none.
  }
  const text = (key: keyof GameView) => (typeof stored[key] === 'string' ? (stored[key] as string) : (DEFAULT_GAME_VIEW[key] as string));
  const whole = (value: unknown) => (typeof value === 'number' && Number.isInteger(value) && value >= 1 ? value : null);
  return {
    page: whole(stored.page) ?? DEFAULT_GAME_VIEW.page,
    pageSize: whole(stored.pageSize) ?? DEFAULT_GAME_VIEW.pageSize,
    search: text('search'),
    eco: text('eco'),
    result: text('result'),
    gameType: text('gameType'),
    minElo: whole(stored.minElo),
    tagId: typeof stored.tagId === 'string' && /^\d+$/.test(stored.tagId) ? stored.tagId : null,
    fen: typeof stored.fen === 'string' && stored.fen !== '' ? stored.fen : null,
    repId: typeof stored.repId === 'string' && stored.repId !== '' ? stored.repId : null,
    showDeleted: DELETED_FILTERS.includes(stored.showDeleted as string) ? (stored.showDeleted as DeletedFilter) : 'hide',
    sortBy: text('sortBy'),
    sortDir: stored.sortDir === 'asc' ? 'asc' : 'desc',
    userSorted: stored.userSorted === true,
  };
}

// Until the user sorts by a column, the collection's stored order applies, else newest first.
// The repertoire filter goes as deep as the preferences say.
export function list_query(view: GameView, stored: { sortBy: string | null; sortDir: 'asc' | 'desc' | null }, rep_depth: number): GameListQuery {
  const sort = view.userSorted
    ? { sortBy: view.sortBy, sortDir: view.sortDir }
    : { sortBy: stored.sortBy ?? 'gameDate', sortDir: stored.sortBy ? (stored.sortDir ?? 'asc') : 'desc' };
  return {
    page: view.page,
    limit: view.pageSize,
    search: view.search.trim() || undefined,
    eco: view.eco || undefined,
    result: view.result || undefined,
    gameType: view.gameType || undefined,
    minElo: view.minElo ?? undefined,
    tagId: view.tagId ?? undefined,
    fen: view.fen ?? undefined,
    repId: view.repId ?? undefined,
    repMoveDepth: view.repId === null ? undefined : rep_depth,
    showDeleted: view.showDeleted,
    ...sort,
  };
}

// A new column sorts descending first; the same column again flips the direction.
export function sort_by_column(view: GameView, field: string, current: { sortBy: string; sortDir: 'asc' | 'desc' }): GameView {
  const sortDir = current.sortBy === field ? (current.sortDir === 'desc' ? 'asc' : 'desc') : 'desc';
  return { ...view, sortBy: field, sortDir, userSorted: true, page: 1 };
}

// Changing a filter starts again from the first page.
export function with_filter(
  view: GameView,
  patch: Partial<Pick<GameView, 'search' | 'eco' | 'result' | 'gameType' | 'minElo' | 'tagId' | 'fen' | 'repId' | 'showDeleted'>>,
): GameView {
  return { ...view, ...patch, page: 1 };
}

export function clear_filters(view: GameView): GameView {
  return with_filter(view, { eco: '', result: '', gameType: '', minElo: null, tagId: null, fen: null, repId: null, showDeleted: 'hide' });
}

export function clean_eco(text: string): string {
  return text.toUpperCase().slice(0, 3);
}

// A positive whole number, or no minimum at all.
export function clean_min_elo(text: string): number | null {
  const value = Number(text.trim());
  return /^\d+$/.test(text.trim()) && value > 0 ? value : null;
}
