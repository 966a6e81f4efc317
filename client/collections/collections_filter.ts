import type { Collection } from '../endpoints/collections';
import { has_zone } from './collection_kind';

export const TYPE_FILTERS = [
  'all',
  'reference',
  'repWhite',
  'repBlack',
  'myGames',
  'model',
  'strategy',
  'tactics',
  'calculation',
  'endgames',
] as const;
export type TypeFilter = (typeof TYPE_FILTERS)[number];

export function is_type_filter(value: unknown): value is TypeFilter {
  return typeof value === 'string' && (TYPE_FILTERS as readonly string[]).includes(value);
}

export interface CollectionsView {
  search: string;
  type: TypeFilter;
  active: boolean;
  library: boolean;
  tagId: string | null;
}

export const DEFAULT_VIEW: CollectionsView = { search: '', type: 'all', active: true, library: false, tagId: null };

type Listed = Pick<
  Collection,
  | 'name'
  | 'shortName'
  | 'description'
  | 'tags'
  | 'isActive'
  | 'isStarred'
  | 'isReference'
  | 'isRepertoireWhite'
  | 'isRepertoireBlack'
  | 'isMyGames'
  | 'isModel'
  | 'category'
>;

export function matches_type(c: Listed, type: TypeFilter): boolean {
  switch (type) {
    case 'all':
      return true;
    case 'reference':
      return c.isReference;
    case 'repWhite':
      return c.isRepertoireWhite;
    case 'repBlack':
      return c.isRepertoireBlack;
    case 'myGames':
      return c.isMyGames;
    case 'model':
      return c.isModel;
    default:
      return c.category === type;
  }
}

export function in_shown_zone(c: Listed, view: Pick<CollectionsView, 'active' | 'library'>): boolean {
  return has_zone(c) && !c.isActive ? view.library : view.active;
}

// Lower case without accents, so "ruy" finds "Ruy López".
export function fold(text: string): string {
  return text.normalize('NFD').replace(/\p{Diacritic}/gu, '').toLowerCase();
}

export function matches_search(c: Listed, query: string): boolean {
  const wanted = fold(query.trim());
  if (wanted === '') return true;
  const haystack = [c.name, c.shortName, c.description, ...c.tags.map((tag) => tag.name)].join(' ');
  return fold(haystack).includes(wanted);
}

export function visible_collections<T extends Listed>(list: T[], view: CollectionsView, language: string): T[] {
  const collator = new Intl.Collator(language);
  return list
    .filter(
      (c) =>
        matches_type(c, view.type) &&
        in_shown_zone(c, view) &&
        (view.tagId === null || c.tags.some((tag) => tag.id === view.tagId)) &&
        matches_search(c, view.search),
    )
    .sort((a, b) => Number(b.isStarred) - Number(a.isStarred) || collator.compare(a.name, b.name));
}

// The stored view of the browser session; a type that is no longer offered falls back to all.
export function parse_view(raw: string | null): CollectionsView {
  let stored: Record<string, unknown> = {};
  try {
    const parsed: unknown = raw === null ? null : JSON.parse(raw);
    if (typeof parsed === 'object' && parsed !== null) stored = parsed as Record<string, unknown>;
  } catch {
    // An unreadable entry is the same as none.
  }
  return {
    search: typeof stored.search === 'string' ? stored.search : DEFAULT_VIEW.search,
    type: is_type_filter(stored.type) ? stored.type : DEFAULT_VIEW.type,
    active: typeof stored.active === 'boolean' ? stored.active : DEFAULT_VIEW.active,
    library: typeof stored.library === 'boolean' ? stored.library : DEFAULT_VIEW.library,
    tagId: typeof stored.tagId === 'string' ? stored.tagId : DEFAULT_VIEW.tagId,
  };
}

export const VIEW_KEY = 'qmCollectionsView';
