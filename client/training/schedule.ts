// The review rule the servers apply to a game's record after an attempt; the offline copy applies it too.
import type { AttemptResult, TrainingRecord } from './training_types';

export const REVIEW_LADDER_DAYS = [1, 3, 7, 14, 30] as const;
export const DAY_MS = 86_400_000;
const MASTERED_AFTER = 4;

export function new_record(game_id: string, now: Date): TrainingRecord {
  return {
    gameId: game_id,
    state: 'new',
    dueDate: now.toISOString(),
    attempts: 0,
    successes: 0,
    failures: 0,
    consecutiveSuccesses: 0,
    totalCorrectMoves: 0,
    totalWrongMoves: 0,
    lastResult: null,
    lastCorrectMoves: null,
    lastWrongMoves: null,
    lastAttemptAt: null,
    lastLinesTrained: null,
    lastLinesTotal: null,
    excluded: false,
    sessionState: null,
    learnState: null,
  };
}

// Missing or non-numeric counts are 0.
const count = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

export function schedule_after_attempt(record: TrainingRecord | null, game_id: string, result: AttemptResult, now: Date): TrainingRecord {
  const before = record ?? new_record(game_id, now);
  const correct = count(result.correctMoves);
  const wrong = count(result.wrongMoves);
  const streak = result.success ? before.consecutiveSuccesses + 1 : 0;
  const rung = Math.min(Math.max(streak - 1, 0), REVIEW_LADDER_DAYS.length - 1);
  const days = result.success ? REVIEW_LADDER_DAYS[rung]! : 1;
  return {
    ...before,
    attempts: before.attempts + 1,
    successes: before.successes + (result.success ? 1 : 0),
    failures: before.failures + (result.success ? 0 : 1),
    consecutiveSuccesses: streak,
    totalCorrectMoves: before.totalCorrectMoves + correct,
    totalWrongMoves: before.totalWrongMoves + wrong,
    lastCorrectMoves: correct,
    lastWrongMoves: wrong,
    lastResult: result.success ? 'success' : 'failure',
    lastAttemptAt: now.toISOString(),
    lastLinesTrained: result.linesTrained ?? before.lastLinesTrained,
    lastLinesTotal: result.linesTotal ?? before.lastLinesTotal,
    state: result.success && streak >= MASTERED_AFTER ? 'mastered' : 'learning',
    dueDate: new Date(now.getTime() + days * DAY_MS).toISOString(),
    sessionState: null,
  };
}
