// The games open side by side as tabs (at most five) and what each tab was showing.
export const MAX_TABS = 5;
const KEY = 'qmGameTabs';

export interface TabState {
  current: string | null;
  flipped: boolean | null;
}

// Opening an open game keeps the list; a new one is appended; a sixth is refused (null).
export function open_tab(tabs: string[], id: string): string[] | null {
  if (tabs.includes(id)) return tabs;
  return tabs.length >= MAX_TABS ? null : [...tabs, id];
}

export const close_tab = (tabs: string[], id: string) => tabs.filter((tab) => tab !== id);

export function read_tabs(storage: Pick<Storage, 'getItem'> = sessionStorage): string[] {
  try {
    const value: unknown = JSON.parse(storage.getItem(KEY) ?? '[]');
    return Array.isArray(value) ? value.filter((id): id is string => typeof id === 'string').slice(0, MAX_TABS) : [];
  } catch {
    return [];
  }
}

export function write_tabs(tabs: string[], storage: Pick<Storage, 'setItem'> = sessionStorage) {
  storage.setItem(KEY, JSON.stringify(tabs));
}

// Deleted games leave the stored tabs, so no tab keeps pointing at them.
export function forget_tabs(ids: string[], storage: Pick<Storage, 'getItem' | 'setItem'> = sessionStorage) {
  write_tabs(read_tabs(storage).filter((tab) => !ids.includes(tab)), storage);
}

const states = new Map<string, TabState>();
export const tab_state = (id: string) => states.get(id);
export const remember_tab_state = (id: string, state: TabState) => void states.set(id, state);
