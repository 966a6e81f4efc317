// The height of the moves part, dragged or stepped by the arrow keys, kept in this browser.
export const MIN_HEIGHT = 100;
export const MAX_HEIGHT = 2000;
export const DEFAULT_HEIGHT = 250;
export const HEIGHT_STEP = 20;
// Room left below for the games list and the filters.
export const PANEL_RESERVE = 140;
const KEY = 'ref:movesHeight';

type Storage = Pick<globalThis.Storage, 'getItem' | 'setItem'>;

// A panel not yet measured (height 0) sets no upper bound of its own.
export function clamp_height(height: number, panel_height: number): number {
  const panel_max = panel_height > 0 ? panel_height - PANEL_RESERVE : MAX_HEIGHT;
  const max = Math.max(MIN_HEIGHT, Math.min(MAX_HEIGHT, panel_max));
  return Math.round(Math.min(max, Math.max(MIN_HEIGHT, height)));
}

export function read_moves_height(storage: Storage): number {
  const stored = Number(storage.getItem(KEY));
  return stored > 0 && Number.isFinite(stored) ? clamp_height(stored, 0) : DEFAULT_HEIGHT;
}

export function write_moves_height(storage: Storage, height: number): void {
  storage.setItem(KEY, String(height));
}

export function height_by_key(height: number, key: string): number | null {
  if (key === 'ArrowUp') return height - HEIGHT_STEP;
  if (key === 'ArrowDown') return height + HEIGHT_STEP;
  return null;
}
