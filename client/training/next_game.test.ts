import { describe, expect, it } from 'vitest';
import { next_game } from './next_game';
import type { TrainingRecord } from './training_types';

const record = (gameId: string, dueDate: string, excluded = false) => ({ gameId, dueDate, excluded }) as TrainingRecord;
const list = ['a', 'b', 'c', 'd'].map((id) => ({ id }));

describe('next_game', () => {
  it.each<[string, Record<string, TrainingRecord>, string, string | null]>([
    ['an untrained game first, in list order', { a: record('a', '2026-01-01'), b: record('b', '2026-01-01') }, 'a', 'c'],
    ['then the soonest due', { b: record('b', '2026-03-01'), c: record('c', '2026-02-01'), d: record('d', '2026-04-01') }, 'a', 'c'],
    ['never an excluded game', { b: record('b', '2026-03-01'), c: record('c', '2026-02-01', true), d: record('d', '2026-04-01') }, 'a', 'b'],
    ['nothing when only this game is left', { b: record('b', '2026-03-01', true), c: record('c', '2026-02-01', true), d: record('d', '2026-04-01', true) }, 'a', null],
  ])('%s', (_name, records, current, expected) => {
    expect(next_game(list, records, current)).toBe(expected);
  });
});
