// The collection the board's `col` explorer reads, remembered on this device as { id, name }.
export interface SearchCollection {
  id: string;
  name: string;
}

export const SEARCH_COLLECTION_KEY = 'searchCollection';

// Anything else stored there reads as no choice yet.
export function read_search_collection(raw: string | null): SearchCollection | null {
  try {
    const value: unknown = raw === null ? null : JSON.parse(raw);
    if (typeof value !== 'object' || value === null) return null;
    const { id, name } = value as Record<string, unknown>;
    return typeof id === 'string' && id !== '' && typeof name === 'string' ? { id, name } : null;
  } catch {
    return null;
  }
}
