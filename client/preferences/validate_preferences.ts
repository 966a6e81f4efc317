import { is_palette } from '../page/palettes';
import { is_object } from '../platform/json_walk';
import {
  BOARD_THEMES,
  CLOCK_DISPLAYS,
  FIGURINE_SETS,
  GAME_TYPES,
  is_language,
  MOVE_COLOR_KEYS,
  NOTATIONS,
  PIECE_SETS,
  START_PANELS,
  THEMES,
  USER_PROFILES,
  type GameType,
  type Preferences,
} from './preferences';

// A rule returns the cleaned value, or undefined when the field keeps its current value.
type Rules = { [K in keyof Preferences]: (value: unknown, current: Preferences[K]) => Preferences[K] | undefined };

function one_of<T extends string>(options: readonly T[]) {
  return (value: unknown): T | undefined => ((options as readonly unknown[]).includes(value) ? (value as T) : undefined);
}

function integer_in(min: number, max: number) {
  return (value: unknown): number | undefined =>
    typeof value === 'number' && Number.isFinite(value) ? Math.min(max, Math.max(min, Math.floor(value))) : undefined;
}

// Refuses values below `min` rather than raising them.
function integer_from(min: number, max: number) {
  return (value: unknown): number | undefined =>
    typeof value === 'number' && Number.isFinite(value) && value >= min ? Math.min(max, Math.floor(value)) : undefined;
}

function boolean(value: unknown): boolean | undefined {
  return typeof value === 'boolean' ? value : undefined;
}

function game_types(value: unknown): GameType[] | undefined {
  if (!Array.isArray(value)) return undefined;
  const known = GAME_TYPES.filter((type) => value.includes(type));
  return known.length > 0 ? known : [...GAME_TYPES];
}

function names(value: unknown): string[] | undefined {
  if (!Array.isArray(value)) return undefined;
  return value.filter((entry): entry is string => typeof entry === 'string').map((entry) => entry.trim()).filter((entry) => entry !== '');
}

function strings(value: unknown): string[] | undefined {
  return Array.isArray(value) && value.every((entry) => typeof entry === 'string') ? value : undefined;
}

const MOVE_COLOR = /^(#[0-9a-f]{6})?$/i;

// The structured fields are only checked for their outer shape; their owners clean the inside.
function array<T>(value: unknown): T[] | undefined {
  return Array.isArray(value) ? (value as T[]) : undefined;
}

function map<T>(value: unknown): T | undefined {
  return is_object(value) ? (value as T) : undefined;
}

const RULES: Rules = {
  boardTheme: one_of(BOARD_THEMES),
  pieceSet: one_of(PIECE_SETS),
  notation: one_of(NOTATIONS),
  figurineSet: one_of(FIGURINE_SETS),
  repMoveDepth: integer_from(1, 50),
  repTaskMinElo: integer_in(0, 4000),
  repTaskMyColorOnly: boolean,
  repTaskGameTypes: game_types,
  repTaskReviewImport: boolean,
  repTaskDeviationMine: boolean,
  repTaskDeviationTheirs: boolean,
  repTaskDeviationMaxMove: integer_in(0, 60),
  repTaskDeviationGameTypes: game_types,
  modelTrainMaxMove: (value) => integer_in(0, 200)(value) ?? 15,
  commentTextSize: integer_from(11, 24),
  clockDisplay: (value) => one_of(CLOCK_DISPLAYS)(value) ?? 'hms',
  moveColors: (value, current) => {
    if (!is_object(value)) return undefined;
    const colors = { ...current };
    for (const key of MOVE_COLOR_KEYS) {
      const color = value[key];
      if (typeof color === 'string' && MOVE_COLOR.test(color)) colors[key] = color;
    }
    return colors;
  },
  language: (value) => (is_language(value) ? value : undefined),
  theme: one_of(THEMES),
  colorPalette: (value) => (is_palette(value) ? value : undefined),
  lichessUsernames: names,
  chesscomUsernames: names,
  myPlayerNames: names,
  directePlayers: names,
  followedPlayers: array,
  prepHistory: array,
  prepFirstMoves: map,
  trainingGoals: map,
  lichessExplorer: boolean,
  lichessCloudEval: boolean,
  engineEvalBar: boolean,
  engineContempt: boolean,
  engineTuning: map,
  hiddenEngines: strings,
  safeDelete: boolean,
  clockSideLetter: boolean,
  showEvals: boolean,
  allInOneView: boolean,
  showBoardGlyphs: boolean,
  isCoach: boolean,
  userProfile: one_of(USER_PROFILES),
  startPanel: one_of(START_PANELS),
  publicProfile: boolean,
  profileLanguages: (value) => (Array.isArray(value) ? value.filter(is_language) : undefined),
  profileBio: map,
  directeHideFinished: boolean,
  directeHideEmpty: boolean,
  textAutocorrect: boolean,
  collectionViews: array,
  collectionViewMode: (value) => (value === 'grid' ? 'cards' : one_of(['cards', 'compact'] as const)(value)),
};

function take<K extends keyof Preferences>(next: Preferences, key: K, value: unknown): void {
  const cleaned = RULES[key](value, next[key]);
  if (cleaned !== undefined) next[key] = cleaned;
}

// Merges a stored or received record into `current` field by field: a field that is missing
// or fails its rule keeps the current value, and fields this client does not know are dropped.
export function validate_preferences(current: Preferences, received: unknown): Preferences {
  if (!is_object(received)) return current;
  const next = { ...current };
  for (const key of Object.keys(RULES) as (keyof Preferences)[]) {
    if (Object.hasOwn(received, key)) take(next, key, received[key]);
  }
  return next;
}
