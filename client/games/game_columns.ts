import type { GameRow } from '../endpoints/games';

export const OPTIONAL_COLUMNS = ['whiteElo', 'blackElo', 'result', 'event', 'date', 'tags', 'eco', 'moves', 'variants', 'comments'] as const;
export type Column = (typeof OPTIONAL_COLUMNS)[number];

export const COLUMNS_KEY = 'qmGameColumns';

const present = (text: string | null) => text !== null && text.trim() !== '';

const FILLED: Record<Column, (row: GameRow) => boolean> = {
  whiteElo: (row) => (row.whiteElo ?? 0) > 0,
  blackElo: (row) => (row.blackElo ?? 0) > 0,
  result: (row) => present(row.result),
  event: (row) => present(row.event),
  date: (row) => present(row.gameDate),
  tags: (row) => row.tags.length > 0,
  eco: (row) => present(row.eco),
  moves: (row) => row.moveCount > 0,
  variants: (row) => row.variantMoveCount > 0,
  comments: (row) => row.hasComments,
};

// Every column starts on; the stored list says which ones the user turned off.
export function parse_enabled_columns(raw: string | null): Column[] {
  try {
    const parsed: unknown = raw === null ? null : JSON.parse(raw);
    if (Array.isArray(parsed)) return OPTIONAL_COLUMNS.filter((column) => parsed.includes(column));
  } catch {
    // An unreadable entry is the same as none.
  }
  return [...OPTIONAL_COLUMNS];
}

// White and Black always show; another column only when enabled and some game of the page fills it.
export function shown_columns(enabled: readonly Column[], rows: readonly GameRow[]): Column[] {
  return OPTIONAL_COLUMNS.filter((column) => enabled.includes(column) && rows.some(FILLED[column]));
}
