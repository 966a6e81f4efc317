import { describe, expect, it } from 'vitest';
import { today_plan, type PlanInputs } from './today_plan';
import type { OverviewRow, TodaySummary } from './training_types';

const summary = (fields: Partial<TodaySummary>): TodaySummary => ({
  count: 0, goal: 0, successes: 0, failures: 0, byCategory: {}, daysPerWeek: 0, weekDays: 0, weekCount: 0, external: [], ...fields,
});

const row = (fields: Partial<OverviewRow>): OverviewRow => ({
  id: '1', name: 'c', gameCount: 0, excludedCount: 0, masteredCount: 0, learningCount: 0, dueCount: 0, totalAttempts: 0,
  isRepertoireWhite: false, isRepertoireBlack: false, isModel: false, category: null, ...fields,
});

const inputs = (fields: Partial<PlanInputs>): PlanInputs => ({ summary: undefined, overview: undefined, collections: undefined, external_goals: [], ...fields });

describe('today_plan', () => {
  const overview = [
    row({ id: '1', isRepertoireWhite: true, gameCount: 10, masteredCount: 2, learningCount: 3, dueCount: 1, totalAttempts: 9 }),
    row({ id: '2', isRepertoireBlack: true, gameCount: 5, totalAttempts: 1 }),
    row({ id: '3', category: 'tactics', gameCount: 0 }),
    row({ id: '4', isModel: true, gameCount: 0 }),
  ];
  const collections = [
    { isMyGames: true, historyYear: null, gameCount: 40 },
    { isMyGames: true, historyYear: 2024, gameCount: 900 },
    { isMyGames: false, historyYear: null, gameCount: 7 },
  ];

  it('sums the overview by category and keeps rows with goals, work or games', () => {
    const plan = today_plan(inputs({ overview, collections, summary: summary({ byCategory: { strategy: { count: 2, goal: 0 } } }) }));
    expect(plan.rows.map((r) => [r.category, r.games])).toEqual([['repertoire', 15], ['strategy', 0]]);
    expect(plan.rows[0]).toMatchObject({ mastered: 2, learning: 3, due: 1, attempts: 10 });
    expect(plan.totals).toMatchObject({ games: 15, attempts: 10 });
  });

  it('shows analysis by its goal and counts the undated My games collections', () => {
    const plan = today_plan(inputs({ overview, collections, summary: summary({ goal: 2, byCategory: { analysis: { count: 0, goal: 2 } } }) }));
    expect(plan.rows.find((r) => r.category === 'analysis')?.games).toBe(40);
    expect(plan.pending).toEqual(['analysis']);
    // Analysis is not trainable, so the main button offers no category.
    expect(plan).toMatchObject({ main: null, main_label: 'train', has_goals: true });
  });

  it.each<[string, Partial<PlanInputs>, string | null, string]>([
    ['the first unreached goal with games', { overview, summary: summary({ goal: 8, byCategory: { repertoire: { count: 1, goal: 4 }, tactics: { count: 0, goal: 4 } } }) }, 'repertoire', 'start'],
    ['a reached goal is skipped', { overview, summary: summary({ goal: 8, byCategory: { repertoire: { count: 4, goal: 4 }, models: { count: 0, goal: 4 } } }) }, null, 'train'],
    ['a category without games is skipped once the overview is loaded', { overview, summary: summary({ goal: 4, byCategory: { tactics: { count: 0, goal: 4 } } }) }, null, 'train'],
    ['before the overview loads any unreached goal counts', { summary: summary({ goal: 4, byCategory: { tactics: { count: 0, goal: 4 } } }) }, 'tactics', 'start'],
    ['everything reached keeps training', { overview, summary: summary({ count: 5, goal: 4, byCategory: { repertoire: { count: 5, goal: 4 } } }) }, null, 'keep'],
  ])('main category: %s', (_name, fields, main, label) => {
    const plan = today_plan(inputs(fields));
    expect(plan.main).toBe(main);
    expect(plan.main_label).toBe(label);
  });

  it('progress caps at 100% and is achieved only with nothing pending', () => {
    const over = today_plan(inputs({ summary: summary({ count: 30, goal: 10, byCategory: { repertoire: { count: 30, goal: 10 } } }) }));
    expect(over.progress).toEqual({ count: 10, goal: 10, percent: 100, achieved: true });
    const short = today_plan(inputs({ summary: summary({ count: 12, goal: 10, byCategory: { repertoire: { count: 9, goal: 5 }, tactics: { count: 3, goal: 5 } } }) }));
    expect(short.progress).toEqual({ count: 8, goal: 10, percent: 80, achieved: false });
  });

  it('lists named external items with their done flag', () => {
    const plan = today_plan(inputs({
      summary: summary({ external: [{ id: 'a', done: true }] }),
      external_goals: [{ id: 'a', name: 'Chessable' }, { id: 'b', name: '  ' }, 'junk', { id: 'c', name: 'Puzzles' }],
    }));
    expect(plan.external).toEqual([{ id: 'a', name: 'Chessable', done: true }, { id: 'c', name: 'Puzzles', done: false }]);
  });
});
