import { describe, expect, it } from 'vitest';
import { exercise_counts, goal_size, quick_sizes, read_order, select_exercises, shuffle, test_selection } from './exercise_select';
import type { TrainingMap, TrainingRecord } from './training_types';

const NOW = new Date('2026-03-10T12:00:00Z');

function record(gameId: string, fields: Partial<TrainingRecord>): TrainingRecord {
  return {
    gameId, state: 'learning', dueDate: '2026-03-01T00:00:00Z', attempts: 1, successes: 1, failures: 0, consecutiveSuccesses: 1,
    totalCorrectMoves: 0, totalWrongMoves: 0, lastResult: 'success', lastCorrectMoves: null, lastWrongMoves: null, lastAttemptAt: null,
    lastLinesTrained: null, lastLinesTotal: null, excluded: false, sessionState: null, learnState: null, ...fields,
  };
}

const map_of = (records: TrainingRecord[]): TrainingMap => Object.fromEntries(records.map((r) => [r.gameId, r]));

// Seeded so a shuffle is the same every run.
function seeded(seed: number) {
  return () => ((seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31);
}

// a, b new; c, d, e due at different dates; f later; x excluded.
const IDS = ['a', 'b', 'c', 'd', 'e', 'f', 'x'];
const MAP = map_of([
  record('b', { attempts: 0 }),
  record('c', { dueDate: '2026-03-05T00:00:00Z' }),
  record('d', { dueDate: '2026-03-01T00:00:00Z' }),
  record('e', { dueDate: '2026-03-03T00:00:00Z' }),
  record('f', { dueDate: '2026-04-01T00:00:00Z' }),
  record('x', { attempts: 0, excluded: true }),
]);

describe('choosing the exercises of a session', () => {
  it('puts new ones first in collection order, then due ones and later ones by due date, never an excluded one', () => {
    expect(select_exercises(IDS, MAP, 50, 'ordered', NOW)).toEqual(['a', 'b', 'd', 'e', 'c', 'f']);
    expect(select_exercises(IDS, MAP, 3, 'ordered', NOW)).toEqual(['a', 'b', 'd']);
  });

  it('shuffles inside each group only', () => {
    for (const seed of [1, 2, 3, 4, 5, 6, 7, 8]) {
      const picked = select_exercises(IDS, MAP, 50, 'random', NOW, seeded(seed));
      expect(new Set(picked.slice(0, 2))).toEqual(new Set(['a', 'b']));
      expect(new Set(picked.slice(2, 5))).toEqual(new Set(['c', 'd', 'e']));
      expect(picked[5]).toBe('f');
    }
  });

  it('shuffles every order possible', () => {
    const seen = new Set<string>();
    const random = seeded(42);
    for (let i = 0; i < 200; i++) seen.add(shuffle(['1', '2', '3'], random).join(''));
    expect(seen.size).toBe(6);
  });

  it('counts available and pending exercises', () => {
    expect(exercise_counts(IDS, MAP, NOW)).toEqual({ available: 6, pending: 5 });
  });

  it.each([
    [null, ['a', 'b', 'c', 'd', 'e', 'f']],
    ['d', ['d', 'e', 'f']],
    ['unknown', ['a', 'b', 'c', 'd', 'e', 'f']],
    ['x', ['a', 'b', 'c', 'd', 'e', 'f']],
  ])('starts a test from %s to the end of the collection', (from, expected) => {
    expect(test_selection(IDS, MAP, from)).toEqual(expected);
  });

  it('starts a test at "next": the first exercise never tried', () => {
    const tried = map_of(['1', '2', '3', '4'].map((id) => record(id, {})));
    expect(test_selection(['1', '2', '3', '4', '5', '6'], tried, 'next')).toEqual(['5', '6']);
    expect(test_selection(['1', '2'], tried, 'next')).toEqual(['1', '2']);
  });
});

describe('the session size', () => {
  it.each([
    [3, []],
    [10, [5, 10]],
    [40, [5, 10, 20, 30]],
  ])('offers with %i trainable exercises the quick choices %j', (n, sizes) => {
    expect(quick_sizes(n)).toEqual(sizes);
  });

  it.each([
    [null, 10],
    [0, 10],
    [4, 4],
    [80, 50],
  ])('follows a goal with %s left as %i', (left, size) => {
    expect(goal_size(left)).toBe(size);
  });

  it.each([
    [null, 'ordered'],
    ['random', 'random'],
    ['shuffled', 'ordered'],
  ])('reads the stored order %s as %s', (stored, order) => {
    expect(read_order(stored)).toBe(order);
  });
});
