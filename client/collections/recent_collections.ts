export interface RecentCollection {
  id: string;
  name: string;
}

export const RECENT_KEY = 'qmRecentCollections';
export const RECENT_EVENT = 'quillmate:recent-collections';
const MAX_RECENT = 5;

export function parse_recent(raw: string | null): RecentCollection[] {
  try {
    const parsed: unknown = raw === null ? [] : JSON.parse(raw);
    if (!Array.isArray(parsed)) return [];
    return parsed.filter(
      (entry): entry is RecentCollection => typeof entry?.id === 'string' && typeof entry?.name === 'string',
    );
  } catch {
    return [];
  }
}

// The opened collection goes to the front; the list keeps the five most recent.
export function with_recent(list: RecentCollection[], opened: RecentCollection, max = MAX_RECENT): RecentCollection[] {
  return [opened, ...list.filter((entry) => entry.id !== opened.id)].slice(0, max);
}

// Personal collections are named after their owner; the suffix adds nothing in one's own list.
export function recent_name(collection: { name: string; shortName: string }, username: string): string {
  if (collection.shortName.trim() !== '') return collection.shortName;
  const suffix = ` · ${username}`;
  return collection.name.endsWith(suffix) ? collection.name.slice(0, -suffix.length) : collection.name;
}
