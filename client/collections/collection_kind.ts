import type { Collection, ExerciseCategory } from '../endpoints/collections';

export type CollectionKind = 'history' | 'repWhite' | 'repBlack' | 'reference' | 'myGames' | 'model' | ExerciseCategory | 'collection';

type KindFields = Pick<
  Collection,
  'historyYear' | 'isRepertoireWhite' | 'isRepertoireBlack' | 'isReference' | 'isMyGames' | 'isModel' | 'category'
>;

// A collection may carry several flags; the badge shows the first that applies.
export function collection_kind(c: KindFields): CollectionKind {
  if (c.historyYear !== null) return 'history';
  if (c.isRepertoireWhite) return 'repWhite';
  if (c.isRepertoireBlack) return 'repBlack';
  if (c.isReference) return 'reference';
  if (c.isMyGames) return 'myGames';
  if (c.isModel) return 'model';
  return c.category ?? 'collection';
}

export const KIND_LABELS: Record<CollectionKind, string> = {
  history: 'collections.typeHistory',
  repWhite: 'collections.typeRepertoireWhite',
  repBlack: 'collections.typeRepertoireBlack',
  reference: 'collections.typeReference',
  myGames: 'collections.typeMyGames',
  model: 'collection.typeModel',
  strategy: 'collection.cat_strategy',
  tactics: 'collection.cat_tactics',
  calculation: 'collection.cat_calculation',
  endgames: 'collection.cat_endgames',
  collection: 'collections.typeCollection',
};

export function is_trainable(c: Pick<Collection, 'isRepertoireWhite' | 'isRepertoireBlack' | 'isModel' | 'category'>): boolean {
  return c.isRepertoireWhite || c.isRepertoireBlack || c.isModel || c.category !== null;
}

// Only reference and trainable collections have a zone; every other one always counts as active.
export function has_zone(c: Pick<Collection, 'isReference' | 'isRepertoireWhite' | 'isRepertoireBlack' | 'isModel' | 'category'>): boolean {
  return c.isReference || is_trainable(c);
}
