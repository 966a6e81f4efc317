import { useEffect, useSyncExternalStore } from 'react';
import { parse_recent, RECENT_EVENT, RECENT_KEY, with_recent, type RecentCollection } from './recent_collections';

function subscribe(changed: () => void): () => void {
  window.addEventListener(RECENT_EVENT, changed);
  window.addEventListener('storage', changed);
  return () => {
    window.removeEventListener(RECENT_EVENT, changed);
    window.removeEventListener('storage', changed);
  };
}

const read = () => window.localStorage.getItem(RECENT_KEY);

export function useRecentCollections(): RecentCollection[] {
  const raw = useSyncExternalStore(subscribe, read);
  return parse_recent(raw);
}

// Opening a collection page puts it first; storage is written only when the list changes.
export function useRecordRecent(opened: RecentCollection | null): void {
  const id = opened?.id;
  const name = opened?.name;
  useEffect(() => {
    if (id === undefined || name === undefined) return;
    const raw = read();
    const next = JSON.stringify(with_recent(parse_recent(raw), { id, name }));
    if (next === raw) return;
    window.localStorage.setItem(RECENT_KEY, next);
    window.dispatchEvent(new Event(RECENT_EVENT));
  }, [id, name]);
}
