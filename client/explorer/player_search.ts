// The player filter of each scope, kept for the browser session.
export interface PlayerSearch {
  text: string;
  white: boolean;
  black: boolean;
}

export const NO_PLAYER_SEARCH: PlayerSearch = { text: '', white: true, black: true };
export const MAX_SEARCH_TEXT = 80;

type Storage = Pick<globalThis.Storage, 'getItem' | 'setItem'>;

const storage_key = (scope_key: string) => `qmRefPlayerSearch:${scope_key}`;

export function read_player_search(storage: Storage, scope_key: string): PlayerSearch {
  try {
    const stored = JSON.parse(storage.getItem(storage_key(scope_key)) ?? 'null') as Partial<PlayerSearch> | null;
    if (!stored || typeof stored !== 'object') return NO_PLAYER_SEARCH;
    const text = typeof stored.text === 'string' ? stored.text.slice(0, MAX_SEARCH_TEXT) : '';
    const white = stored.white === true;
    const black = stored.black === true;
    return white || black ? { text, white, black } : { text, white: true, black: true };
  } catch {
    return NO_PLAYER_SEARCH;
  }
}

export function write_player_search(storage: Storage, scope_key: string, search: PlayerSearch): void {
  storage.setItem(storage_key(scope_key), JSON.stringify({ ...search, text: search.text.slice(0, MAX_SEARCH_TEXT) }));
}

// Only one side ticked narrows the search to it.
export function search_color(search: PlayerSearch): 'white' | 'black' | undefined {
  if (search.white === search.black) return undefined;
  return search.white ? 'white' : 'black';
}
