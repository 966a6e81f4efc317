// The training record, results and summaries as both servers answer them.
import type { ExerciseCategory } from '../endpoints/collections';

export const TRAINING_CATEGORIES = ['repertoire', 'models', 'endgames', 'tactics', 'calculation', 'strategy', 'analysis'] as const;
export type TrainingCategory = (typeof TRAINING_CATEGORIES)[number];

export type TrainingState = 'new' | 'learning' | 'mastered';

// Unfinished runs; only the fields the progress rules read are named.
export interface DrillSessionState {
  total?: number;
  // Leaf ids not yet finished.
  unvisited?: string[];
  updatedAt?: string;
  [field: string]: unknown;
}

export interface LearnState {
  // Leaves of the lines seen.
  doneLeaves?: string[];
  total?: number;
  updatedAt?: string;
  [field: string]: unknown;
}

export interface TrainingRecord {
  gameId: string;
  state: TrainingState;
  dueDate: string;
  attempts: number;
  successes: number;
  failures: number;
  consecutiveSuccesses: number;
  totalCorrectMoves: number;
  totalWrongMoves: number;
  lastResult: 'success' | 'failure' | null;
  lastCorrectMoves: number | null;
  lastWrongMoves: number | null;
  lastAttemptAt: string | null;
  lastLinesTrained: number | null;
  lastLinesTotal: number | null;
  excluded: boolean;
  sessionState: DrillSessionState | null;
  learnState: LearnState | null;
}

export interface AttemptResult {
  success: boolean;
  correctMoves?: unknown;
  wrongMoves?: unknown;
  linesTrained?: number;
  linesTotal?: number;
  failedLeafIds?: string[];
  lineBased?: boolean;
}

export interface LineResult {
  success: boolean;
  correctMoves: number;
  wrongMoves: number;
}

// An answer as sent: its id and time are fixed when it is given, so a resent answer (a lost reply,
// a replayed offline queue) is counted once and on the day it was given.
export type Answered<T> = T & { resultId: string; at: string };

export function answered<T extends AttemptResult | LineResult>(result: T, now: Date = new Date()): Answered<T> {
  return { ...result, resultId: crypto.randomUUID(), at: now.toISOString() };
}

// Game id → record; a game with no entry was never trained.
export type TrainingMap = Record<string, TrainingRecord>;

export interface CountGoal {
  count: number;
  goal: number;
}

export interface TodaySummary extends CountGoal {
  successes: number;
  failures: number;
  byCategory: Partial<Record<TrainingCategory, CountGoal>>;
  effective?: CountGoal;
  daysPerWeek: number;
  weekDays: number;
  weekDayKeys?: string[];
  weekCount: number;
  external: { id: string; done: boolean }[];
}

export interface OverviewRow {
  id: string;
  name: string;
  gameCount: number;
  excludedCount: number;
  masteredCount: number;
  learningCount: number;
  dueCount: number;
  totalAttempts: number;
  isRepertoireWhite: boolean;
  isRepertoireBlack: boolean;
  isModel: boolean;
  category: ExerciseCategory | null;
}

export interface TrainingOverview {
  collections: OverviewRow[];
}

export interface NextDue {
  gameId: string | null;
  databaseId: string | null;
  category: TrainingCategory | null;
}

export interface ActivityDay {
  date: string;
  count: number;
}
