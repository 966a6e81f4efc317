import { useEffect, useSyncExternalStore } from 'react';
import { parse_recent, RECENT_EVENT, RECENT_KEY, with_recent, type RecentCollection } from './recent_collections';

// A short most-recent-first list in local storage, shared by every tab of the user.
export function recent_store(key: string, event: string, max?: number) {
  const subscribe = (changed: () => void) => {
    window.addEventListener(event, changed);
    window.addEventListener('storage', changed);
    return () => {
      window.removeEventListener(event, changed);
      window.removeEventListener('storage', changed);
    };
  };
  const read = () => window.localStorage.getItem(key);
  return {
    useList: (): RecentCollection[] => parse_recent(useSyncExternalStore(subscribe, read)),
    // Opening an entry puts it first; storage is written only when the list changes.
    useRecord: (opened: RecentCollection | null): void => {
      const id = opened?.id;
      const name = opened?.name;
      useEffect(() => {
        if (id === undefined || name === undefined) return;
        const raw = read();
        const next = JSON.stringify(with_recent(parse_recent(raw), { id, name }, max));
        if (next === raw) return;
        window.localStorage.setItem(key, next);
        window.dispatchEvent(new Event(event));
      }, [id, name]);
    },
  };
}

const collections = recent_store(RECENT_KEY, RECENT_EVENT);
export const useRecentCollections = collections.useList;
export const useRecordRecent = collections.useRecord;
