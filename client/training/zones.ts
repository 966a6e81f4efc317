// Training categories and zones of collections, from the flags the server answers for the user.
import type { Collection, ExerciseCategory } from '../endpoints/collections';
import type { TrainingCategory } from './training_types';

type Flags = Pick<Collection, 'isRepertoireWhite' | 'isRepertoireBlack' | 'isModel' | 'category'>;

// The server answers a category only for the four exercise kinds.
const is_exercise = (category: ExerciseCategory | null | undefined): category is ExerciseCategory => category != null;

export function training_category_of(collection: Flags): Exclude<TrainingCategory, 'analysis'> | null {
  if (is_exercise(collection.category)) return collection.category;
  if (collection.isRepertoireWhite || collection.isRepertoireBlack) return 'repertoire';
  return collection.isModel ? 'models' : null;
}

export const ZONE_KINDS = ['white', 'black', 'models', 'tactics', 'calculation', 'strategy', 'endgames'] as const;
export type ZoneKind = (typeof ZONE_KINDS)[number];

export interface Zone {
  title: string;
  empty: string;
  // The drill offered for a collection of the zone, with its label.
  drill: { route: (id: string) => string; label: string } | null;
}

const random_drill = { route: (id: string) => `/training/random/${id}`, label: 'trainingHub.randomDrill' };
const exercise_drill = (category: ExerciseCategory) => ({ route: (id: string) => `/training/${category}/${id}`, label: `drill.${category}.sessionTitle` });

export const ZONES: Record<ZoneKind, Zone> = {
  white: { title: 'repZone.titleWhite', empty: 'repZone.empty', drill: random_drill },
  black: { title: 'repZone.titleBlack', empty: 'repZone.empty', drill: random_drill },
  models: { title: 'trainingHub.sectionModels', empty: 'trainingHub.emptyModels', drill: null },
  tactics: { title: 'collection.cat_tactics', empty: 'drill.tactics.sectionEmpty', drill: exercise_drill('tactics') },
  calculation: { title: 'collection.cat_calculation', empty: 'drill.calculation.sectionEmpty', drill: exercise_drill('calculation') },
  strategy: { title: 'repZone.titleStrategy', empty: 'repZone.emptyStrategy', drill: exercise_drill('strategy') },
  endgames: { title: 'collection.cat_endgames', empty: 'drill.endgames.sectionEmpty', drill: exercise_drill('endgames') },
};

export const is_zone_kind = (value: string | undefined): value is ZoneKind => ZONE_KINDS.includes(value as ZoneKind);

export function in_zone(kind: ZoneKind, collection: Flags & Pick<Collection, 'historyYear'>): boolean {
  if (collection.historyYear !== null && collection.historyYear !== undefined) return false;
  const exercise = is_exercise(collection.category);
  switch (kind) {
    case 'white':
      return collection.isRepertoireWhite && !exercise;
    case 'black':
      return collection.isRepertoireBlack && !exercise;
    case 'models':
      return collection.isModel && !collection.isRepertoireWhite && !collection.isRepertoireBlack && !exercise;
    default:
      return collection.category === kind;
  }
}

export const is_exercise_zone = (kind: ZoneKind) => kind !== 'white' && kind !== 'black' && kind !== 'models';

type ZoneCard = Pick<Collection, 'isActive' | 'isTrainingEnabled'>;

// The active area puts training-enabled collections first, each part in its given order.
export function zone_areas<T extends ZoneCard>(collections: readonly T[]): { active: T[]; library: T[] } {
  const active = collections.filter((c) => c.isActive !== false);
  return {
    active: [...active.filter((c) => c.isTrainingEnabled), ...active.filter((c) => !c.isTrainingEnabled)],
    library: collections.filter((c) => c.isActive === false),
  };
}

export const ZONE_KEY = 'qmTrainingZone';

// The kind shown last, for a visit to an unknown one.
export const stored_zone_kind = (raw: string | null): ZoneKind => (is_zone_kind(raw ?? undefined) ? (raw as ZoneKind) : 'white');
