// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import type { Collection } from '../endpoints/collections';
import { default_solution_plies, exercise_targets, initial_target } from './exercise_rules';

describe('the default length of a solution', () => {
  it.each([
    [10, 2, 3],
    [10, 1, 1],
    [4, 3, 3],
    [10, null, 5],
    [4, null, 3],
    [3, null, 3],
    [1, null, 1],
    [0, null, 1],
    [10, -2, 5],
  ])('a line of %i plies with mate %s → %i', (length, mate, plies) => {
    expect(default_solution_plies(length, mate)).toBe(plies);
  });
});

const collection = (id: string, fields: Partial<Collection>) => ({ id, name: id, category: null, role: 'admin', historyYear: null, ...fields }) as Collection;

describe('where an exercise may go', () => {
  const all = [
    collection('tactics', { category: 'tactics' }),
    collection('read-only', { category: 'endgames', role: 'reader' }),
    collection('games', {}),
    collection('history', { category: 'strategy', historyYear: 2025 }),
    collection('strategy', { category: 'strategy', role: 'editor' }),
  ];
  const targets = exercise_targets(all);

  it('only category collections the user may write to', () => {
    expect(targets.map((c) => c.id)).toEqual(['tactics', 'strategy']);
  });

  it.each([
    ['strategy', 'strategy'],
    ['games', 'tactics'],
    [null, 'tactics'],
  ])('remembered %s → %s', (remembered, chosen) => {
    expect(initial_target(remembered, targets)).toBe(chosen);
  });

  it('none: a new collection', () => {
    expect(initial_target(null, [])).toBe('new');
  });
});
