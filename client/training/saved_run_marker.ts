// A run left for a detour (editing the game, the analysis board): the screen finds it on return and
// carries on without asking. Kept in the tab's session storage for twelve hours at most.
export const MARKER_PREFIX = 'qmDrillSession:';
const MAX_AGE_MS = 720 * 60_000;

export interface SavedRunMarker {
  v: 1;
  savedAt: number;
  ids: string[];
  idx: number;
  results: { gameId: string; [field: string]: unknown }[];
  extra?: unknown;
}

type Store = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

export const marker_key = (path: string) => MARKER_PREFIX + path.replace(/\/+$/, '');

export function valid_marker(value: unknown, now: number): SavedRunMarker | null {
  if (typeof value !== 'object' || value === null) return null;
  const marker = value as Record<string, unknown>;
  const ids = marker.ids;
  if (marker.v !== 1 || typeof marker.savedAt !== 'number' || now - marker.savedAt > MAX_AGE_MS) return null;
  if (!Array.isArray(ids) || ids.length === 0 || !ids.every((id) => typeof id === 'string')) return null;
  if (typeof marker.idx !== 'number' || !Number.isInteger(marker.idx) || marker.idx < 0 || marker.idx >= ids.length) return null;
  const results = Array.isArray(marker.results)
    ? marker.results.filter((result): result is SavedRunMarker['results'][number] => typeof (result as { gameId?: unknown } | null)?.gameId === 'string')
    : [];
  return { v: 1, savedAt: marker.savedAt, ids: ids as string[], idx: marker.idx, results, ...(marker.extra !== undefined ? { extra: marker.extra } : {}) };
}

// Storage that cannot be used loses the marker, nothing else.
export function write_marker(storage: Store, path: string, marker: SavedRunMarker): void {
  try {
    storage.setItem(marker_key(path), JSON.stringify(marker));
  } catch {
    // The run is then simply not resumed at once.
  }
}

// The marker left for `path`, if any, left in place.
export function read_marker(storage: Store, path: string, now: number): SavedRunMarker | null {
  try {
    const text = storage.getItem(marker_key(path));
    return text === null ? null : valid_marker(JSON.parse(text), now);
  } catch {
    return null;
  }
}

export function drop_marker(storage: Store, path: string): void {
  try {
    storage.removeItem(marker_key(path));
  } catch {
    // Storage that cannot be used holds no marker either.
  }
}

// Reading a marker removes it.
export function take_marker(storage: Store, path: string, now: number): SavedRunMarker | null {
  const marker = read_marker(storage, path, now);
  drop_marker(storage, path);
  return marker;
}
