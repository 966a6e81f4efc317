import { describe, expect, it } from 'vitest';
import cases from '../../chess_cases/training_rules.json';
import { DAY_MS, new_record, schedule_after_attempt } from './schedule';
import type { AttemptResult, TrainingRecord } from './training_types';

const NOW = new Date('2026-03-29T10:00:00.000Z');

// The cases are shared with the server's tests: the offline copy must schedule as the server does.
describe('schedule_after_attempt, cases shared with the server', () => {
  it.each(cases.schedule)('$name', ({ start, attempts }) => {
    let record: TrainingRecord | null = start === null ? null : ({ ...new_record('7', NOW), ...start } as TrainingRecord);
    attempts.forEach(({ result, expect: wanted }, step) => {
      const now = new Date(NOW.getTime() + step * DAY_MS);
      record = schedule_after_attempt(record, '7', result as AttemptResult, now);
      const { dueInDays, ...fields } = wanted as Record<string, unknown> & { dueInDays?: number };
      expect(record).toMatchObject(fields);
      expect(record.lastAttemptAt).toBe(now.toISOString());
      if (dueInDays !== undefined) expect(Date.parse(record.dueDate) - now.getTime()).toBe(dueInDays * DAY_MS);
    });
  });
});

it('a first attempt starts from a new record of that game', () => {
  const record = schedule_after_attempt(null, '42', { success: false, correctMoves: 1, wrongMoves: 2 }, NOW);
  expect(record).toMatchObject({ gameId: '42', attempts: 1, failures: 1, excluded: false, learnState: null, state: 'learning' });
});
