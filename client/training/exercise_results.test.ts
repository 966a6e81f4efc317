import { describe, expect, it } from 'vitest';
import { add_result, result_counts, type TryOutcome } from './exercise_results';

const outcome = (gameId: string, success: boolean): TryOutcome => ({
  gameId, white: 'W', black: 'B', success, failedAtSan: success ? null : 'Qh7+', userPlayedSan: success ? null : 'Qg6',
});

describe('session results', () => {
  it('counts repeats on the first entry and notes the try that first succeeded after a failure', () => {
    let results = add_result([], outcome('1', false));
    results = add_result(results, outcome('2', true));
    results = add_result(results, outcome('1', false));
    results = add_result(results, outcome('1', true));
    results = add_result(results, outcome('1', true));
    results = add_result(results, outcome('2', false));
    expect(results.map(({ gameId, success, attempts, solvedOnAttempt, userPlayedSan }) => ({ gameId, success, attempts, solvedOnAttempt, userPlayedSan }))).toEqual([
      { gameId: '1', success: false, attempts: 4, solvedOnAttempt: 3, userPlayedSan: 'Qg6' },
      { gameId: '2', success: true, attempts: 2, solvedOnAttempt: null, userPlayedSan: null },
    ]);
  });

  it.each([
    [[], { ok: 0, failed: 0, total: 0, pct: 0 }],
    [[true, false, false], { ok: 1, failed: 2, total: 3, pct: 33 }],
    [[true, true, false], { ok: 2, failed: 1, total: 3, pct: 67 }],
  ])('sums %j as %j', (successes, counts) => {
    const results = successes.reduce((all, success, i) => add_result(all, outcome(String(i), success)), [] as ReturnType<typeof add_result>);
    expect(result_counts(results)).toEqual(counts);
  });
});
