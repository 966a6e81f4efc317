import type { PaletteName } from '../page/palettes';

export const LANGUAGES = ['ca', 'es', 'en', 'ru', 'eu', 'pt', 'zh', 'ar'] as const;
export const BOARD_THEMES = ['classic', 'wood', 'green', 'blue', 'gray'] as const;
export const PIECE_SETS = ['standard', 'merida', 'alpha'] as const;
export const FIGURINE_SETS = ['serif', 'serif-outline', 'sans', 'sans-outline', 'noto', 'noto-outline'] as const;
// Also the canonical order in which stored game-type lists are kept.
export const GAME_TYPES = ['classical', 'rapid', 'blitz', 'bullet', 'unknown'] as const;
export const NOTATIONS = ['san', 'figurine'] as const;
export const CLOCK_DISPLAYS = ['hms', 'spent', 'minutes'] as const;
export const THEMES = ['light', 'dark', 'system'] as const;
export const USER_PROFILES = ['player', 'coach', 'student'] as const;
export const START_PANELS = ['show', 'hidden'] as const;
export const MOVE_COLOR_KEYS = ['main', 'comment', 'var1', 'var2', 'var3'] as const;

export type Language = (typeof LANGUAGES)[number];
export type BoardTheme = (typeof BOARD_THEMES)[number];
export type PieceSet = (typeof PIECE_SETS)[number];
export type FigurineSet = (typeof FIGURINE_SETS)[number];
export type GameType = (typeof GAME_TYPES)[number];
export type Notation = (typeof NOTATIONS)[number];
export type ClockDisplay = (typeof CLOCK_DISPLAYS)[number];
export type Theme = (typeof THEMES)[number];
export type UserProfile = (typeof USER_PROFILES)[number];
export type StartPanel = (typeof START_PANELS)[number];
export type CollectionViewMode = 'cards' | 'compact';

// Each colour is empty (the built-in colour) or "#" with six hexadecimal digits.
export type MoveColors = Record<(typeof MOVE_COLOR_KEYS)[number], string>;

export interface FollowedPlayer {
  fideId: number;
  name: string;
}

export interface PrepFirstMoves {
  white: string[];
  // Keyed by White's first move.
  black: Record<string, string[]>;
}

export interface TrainingGoals {
  daily: number;
  byCategory: Record<string, number>;
  daysPerWeek: number;
  external: unknown[];
}

export interface Preferences {
  boardTheme: BoardTheme;
  pieceSet: PieceSet;
  notation: Notation;
  figurineSet: FigurineSet;
  repMoveDepth: number;
  repTaskMinElo: number;
  repTaskMyColorOnly: boolean;
  repTaskGameTypes: GameType[];
  repTaskReviewImport: boolean;
  repTaskDeviationMine: boolean;
  repTaskDeviationTheirs: boolean;
  repTaskDeviationMaxMove: number;
  repTaskDeviationGameTypes: GameType[];
  modelTrainMaxMove: number;
  commentTextSize: number;
  clockDisplay: ClockDisplay;
  moveColors: MoveColors;
  language: Language;
  theme: Theme;
  colorPalette: PaletteName;
  lichessUsernames: string[];
  chesscomUsernames: string[];
  myPlayerNames: string[];
  directePlayers: string[];
  followedPlayers: FollowedPlayer[];
  prepHistory: unknown[];
  prepFirstMoves: PrepFirstMoves;
  trainingGoals: TrainingGoals;
  lichessExplorer: boolean;
  lichessCloudEval: boolean;
  engineEvalBar: boolean;
  engineContempt: boolean;
  engineTuning: Record<string, unknown>;
  hiddenEngines: string[];
  safeDelete: boolean;
  clockSideLetter: boolean;
  showEvals: boolean;
  allInOneView: boolean;
  showBoardGlyphs: boolean;
  isCoach: boolean;
  userProfile: UserProfile | '';
  startPanel: StartPanel | '';
  publicProfile: boolean;
  profileLanguages: Language[];
  // Keyed by language.
  profileBio: Record<string, string>;
  directeHideFinished: boolean;
  directeHideEmpty: boolean;
  textAutocorrect: boolean;
  collectionViews: string[];
  collectionViewMode: CollectionViewMode | '';
}

export function is_language(value: unknown): value is Language {
  return typeof value === 'string' && (LANGUAGES as readonly string[]).includes(value);
}

// Languages whose readers know the SAN piece letters; everyone else gets figurines.
const SAN_LANGUAGES: readonly string[] = ['ca', 'es', 'en'];

// `interface_language` is what the browser reports, such as "pt-BR".
export function default_preferences({ has_token, interface_language }: { has_token: boolean; interface_language: string }): Preferences {
  const base = interface_language.slice(0, 2).toLowerCase();
  return {
    boardTheme: 'classic',
    pieceSet: 'standard',
    notation: has_token && SAN_LANGUAGES.includes(base) ? 'san' : 'figurine',
    figurineSet: 'serif',
    repMoveDepth: 10,
    repTaskMinElo: 0,
    repTaskMyColorOnly: false,
    repTaskGameTypes: [...GAME_TYPES],
    repTaskReviewImport: true,
    repTaskDeviationMine: false,
    repTaskDeviationTheirs: false,
    repTaskDeviationMaxMove: 20,
    repTaskDeviationGameTypes: [...GAME_TYPES],
    modelTrainMaxMove: 15,
    commentTextSize: 13,
    clockDisplay: 'hms',
    moveColors: { main: '', comment: '', var1: '', var2: '', var3: '' },
    language: is_language(base) ? base : 'ca',
    theme: has_token ? 'system' : 'light',
    colorPalette: 'blue',
    lichessUsernames: [],
    chesscomUsernames: [],
    myPlayerNames: [],
    directePlayers: [],
    followedPlayers: [],
    prepHistory: [],
    prepFirstMoves: { white: [], black: {} },
    trainingGoals: {
      daily: 0,
      byCategory: { repertoire: 0, models: 0, endgames: 0, tactics: 0, calculation: 0, strategy: 0, analysis: 0 },
      daysPerWeek: 0,
      external: [],
    },
    lichessExplorer: false,
    lichessCloudEval: false,
    engineEvalBar: true,
    engineContempt: false,
    engineTuning: {},
    hiddenEngines: [],
    safeDelete: true,
    clockSideLetter: false,
    showEvals: true,
    allInOneView: false,
    showBoardGlyphs: true,
    isCoach: false,
    userProfile: '',
    startPanel: '',
    publicProfile: false,
    profileLanguages: [],
    profileBio: {},
    directeHideFinished: false,
    directeHideEmpty: false,
    textAutocorrect: true,
    collectionViews: ['cards', 'compact'],
    collectionViewMode: '',
  };
}
