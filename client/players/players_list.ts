// The players list's sort, filters and request.
export const PLAYER_SORTS = ['name', 'games', 'score', 'elo', 'last', 'fide'] as const;
export type PlayerSort = (typeof PLAYER_SORTS)[number];
export const PLAYER_FILTERS = ['all', 'nofide', 'unlinked', 'linked'] as const;
export type PlayerFilter = (typeof PLAYER_FILTERS)[number];
export type Dir = 'asc' | 'desc';

export interface ListSort {
  sort: PlayerSort;
  dir: Dir;
}

export const DEFAULT_SORT: ListSort = { sort: 'elo', dir: 'desc' };
export const PAGE_ROWS = 100;
export const DUPLICATES_LIMIT = 200;

// A new column starts descending (names ascending); the active one flips.
export function next_sort(current: ListSort, column: PlayerSort): ListSort {
  if (current.sort === column) return { sort: column, dir: current.dir === 'asc' ? 'desc' : 'asc' };
  return { sort: column, dir: column === 'name' ? 'asc' : 'desc' };
}

export interface ListRequest extends ListSort {
  q: string;
  filter: PlayerFilter;
  minGames: number | null;
  showEngines: boolean;
  showNoFide: boolean;
  page: number;
}

export function index_query({ q, sort, dir, filter, minGames, showEngines, showNoFide, page }: ListRequest): string {
  const params = new URLSearchParams();
  if (q.trim()) params.set('q', q.trim());
  params.set('sort', sort);
  params.set('dir', dir);
  if (filter !== 'all') params.set('filter', filter);
  if (minGames !== null) params.set('minGames', String(minGames));
  params.set('limit', String(PAGE_ROWS));
  params.set('offset', String(page * PAGE_ROWS));
  if (showEngines) params.set('showEngines', 'true');
  if (showNoFide) params.set('showNoFide', 'true');
  return params.toString();
}

// The duplicates view needs at least one game per name.
export function duplicates_query(q: string, minGames: number | null): string {
  const params = new URLSearchParams();
  if (q.trim()) params.set('q', q.trim());
  params.set('minGames', String(Math.max(1, minGames ?? 1)));
  params.set('limit', String(DUPLICATES_LIMIT));
  return params.toString();
}

// "101–200 / 5321"
export function range_text(page: number, shown: number, total: number): string {
  if (shown === 0) return `0 / ${total}`;
  const first = page * PAGE_ROWS + 1;
  return `${first}–${first + shown - 1} / ${total}`;
}

// "Min. games": a non-negative whole number, or no minimum.
export function parse_min_games(text: string): number | null {
  const trimmed = text.trim();
  return /^\d+$/.test(trimmed) ? Number(trimmed) : null;
}

export const COLS_KEY = 'qmPlayersCols';
export const COLUMN_MINIMUMS = { name: 160, games: 128, score: 120, elo: 116, period: 116, fide: 96 } as const;
export type ColumnId = keyof typeof COLUMN_MINIMUMS;
export type ColumnWidths = Partial<Record<ColumnId, number>>;

// Stored widths below a column's minimum, or not numbers, are dropped.
export function read_columns(storage: Pick<Storage, 'getItem'>): ColumnWidths {
  let raw: unknown = null;
  try {
    raw = JSON.parse(storage.getItem(COLS_KEY) ?? 'null');
  } catch {
    return {};
  }
  if (!raw || typeof raw !== 'object') return {};
  const widths: ColumnWidths = {};
  for (const [id, min] of Object.entries(COLUMN_MINIMUMS) as [ColumnId, number][]) {
    const value = (raw as Record<string, unknown>)[id];
    if (typeof value === 'number' && Number.isFinite(value)) widths[id] = Math.max(min, Math.round(value));
  }
  return widths;
}

export function resize_column(widths: ColumnWidths, id: ColumnId, width: number): ColumnWidths {
  return { ...widths, [id]: Math.max(COLUMN_MINIMUMS[id], Math.round(width)) };
}
