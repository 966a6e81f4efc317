// Column widths the user dragged, stored per column name; a double-click forgets one.
export const WIDTHS_KEY = 'qmCollectionGameCols';
export const MIN_WIDTH = 40;
const MAX_WIDTH = 800;

export type ColumnWidths = Record<string, number>;

export function parse_widths(stored: string | null): ColumnWidths {
  try {
    const value: unknown = JSON.parse(stored ?? '{}');
    if (typeof value !== 'object' || value === null || Array.isArray(value)) return {};
    return Object.fromEntries(
      Object.entries(value).filter((entry): entry is [string, number] => typeof entry[1] === 'number' && entry[1] >= MIN_WIDTH && entry[1] <= MAX_WIDTH),
    );
  } catch {
    return {};
  }
}

export const dragged_width = (start: number, dx: number) => Math.round(Math.min(MAX_WIDTH, Math.max(MIN_WIDTH, start + dx)));

export function without(widths: ColumnWidths, column: string): ColumnWidths {
  const rest = { ...widths };
  delete rest[column];
  return rest;
}
