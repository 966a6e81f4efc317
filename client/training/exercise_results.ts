// The results of a session: one entry per exercise tried, repeats counted on it.
export interface ExerciseResult {
  gameId: string;
  white: string | null;
  black: string | null;
  // Of the first try.
  success: boolean;
  failedAtSan: string | null;
  userPlayedSan: string | null;
  attempts: number;
  // The try that first succeeded after a failure.
  solvedOnAttempt: number | null;
}

export type TryOutcome = Pick<ExerciseResult, 'gameId' | 'white' | 'black' | 'success' | 'failedAtSan' | 'userPlayedSan'>;

export function add_result(results: ExerciseResult[], outcome: TryOutcome): ExerciseResult[] {
  const at = results.findIndex((result) => result.gameId === outcome.gameId);
  if (at < 0) return [...results, { ...outcome, attempts: 1, solvedOnAttempt: null }];
  const entry = results[at]!;
  const attempts = entry.attempts + 1;
  const solvedOnAttempt = entry.solvedOnAttempt ?? (!entry.success && outcome.success ? attempts : null);
  return results.map((result, i) => (i === at ? { ...entry, attempts, solvedOnAttempt } : result));
}

export function result_counts(results: ExerciseResult[]): { ok: number; failed: number; total: number; pct: number } {
  const ok = results.filter((result) => result.success).length;
  const total = results.length;
  return { ok, failed: total - ok, total, pct: total === 0 ? 0 : Math.round((ok * 100) / total) };
}

// Results kept in a saved run come back only if they look like results.
export function read_results(saved: { gameId: string; [field: string]: unknown }[]): ExerciseResult[] {
  return saved.filter((entry) => typeof entry.success === 'boolean' && typeof entry.attempts === 'number') as unknown as ExerciseResult[];
}
