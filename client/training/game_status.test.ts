import { describe, expect, it } from 'vitest';
import { game_status, progress_value, resumable } from './game_status';
import { new_record } from './schedule';
import type { TrainingRecord } from './training_types';

const NOW = new Date('2026-05-10T12:00:00.000Z');
const record = (fields: Partial<TrainingRecord>): TrainingRecord => ({ ...new_record('1', new Date('2026-05-01T00:00:00Z')), ...fields });

describe('game_status', () => {
  it('no record offers only a start; an excluded record is not trainable', () => {
    expect(game_status(undefined, NOW)).toEqual({ kind: 'untrained' });
    expect(game_status(record({ excluded: true, attempts: 4, successes: 4 }), NOW)).toEqual({ kind: 'excluded' });
  });

  it.each<[string, Partial<TrainingRecord>, number | null, boolean, boolean]>([
    ['lines of the last drill, with a bar', { state: 'learning', attempts: 2, successes: 0, lastLinesTrained: 2, lastLinesTotal: 3 }, 67, true, true],
    ['success rate without lines', { state: 'learning', attempts: 3, successes: 2, lastLinesTotal: 0, dueDate: '2026-05-11T00:00:00Z' }, 67, false, false],
    ['no attempts yet', { state: 'new', attempts: 0, dueDate: '2026-05-10T12:00:00.000Z' }, null, false, true],
  ])('%s', (_name, fields, percent, lines, due) => {
    expect(game_status(record(fields), NOW)).toMatchObject({ kind: 'trained', percent, lines, due });
  });

  it('accuracy comes from the last attempt when known, else from the totals', () => {
    const last = game_status(record({ attempts: 2, lastCorrectMoves: 3, lastWrongMoves: 1, totalCorrectMoves: 10, totalWrongMoves: 10 }), NOW);
    expect(last).toMatchObject({ accuracy: { pct: 75, ok: 3, total: 4 } });
    const totals = game_status(record({ attempts: 2, totalCorrectMoves: 9, totalWrongMoves: 1 }), NOW);
    expect(totals).toMatchObject({ accuracy: { pct: 90, ok: 9, total: 10 } });
  });
});

describe('progress value and resumable badge', () => {
  const halfway_learn = { doneLeaves: ['a', 'b'], total: 8, updatedAt: '2026-05-02T00:00:00Z' };
  const halfway_drill = { total: 4, unvisited: ['leaf'], updatedAt: '2026-05-03T00:00:00Z' };
  it.each<[string, Partial<TrainingRecord> | undefined, number, boolean]>([
    ['no record', undefined, 0, false],
    ['excluded', { excluded: true, state: 'mastered' }, 0, false],
    ['mastered, a run left over', { state: 'mastered', attempts: 4, sessionState: halfway_drill }, 1, false],
    ['learning', { state: 'learning', attempts: 1 }, 0.5, false],
    ['new with a learn run', { learnState: halfway_learn }, 0.125, true],
    ['the later run wins', { learnState: halfway_learn, sessionState: halfway_drill }, 0.375, true],
    ['a finished or untouched run does not count', { learnState: { doneLeaves: ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'], total: 8 }, sessionState: { total: 4, unvisited: ['a', 'b', 'c', 'd'] } }, 0, false],
    ['learning with a run resumes', { state: 'learning', attempts: 1, sessionState: halfway_drill }, 0.5, true],
  ])('%s', (_name, fields, value, badge) => {
    const given = fields && record(fields);
    expect(progress_value(given)).toBe(value);
    expect(resumable(given)).toBe(badge);
  });
});
