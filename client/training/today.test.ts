import { describe, expect, it } from 'vitest';
import { effective_today, merge_today } from './today';
import type { TodaySummary } from './training_types';

const summary = (fields: Partial<TodaySummary>): TodaySummary => ({
  count: 0,
  goal: 0,
  successes: 0,
  failures: 0,
  byCategory: {},
  daysPerWeek: 0,
  weekDays: 0,
  weekCount: 0,
  external: [],
  ...fields,
});

describe('effective_today', () => {
  it.each<[string, TodaySummary | null, { count: number; goal: number }]>([
    ['no summary', null, { count: 0, goal: 0 }],
    ['the server’s effective figures win', summary({ count: 9, goal: 10, effective: { count: 4, goal: 10 } }), { count: 4, goal: 10 }],
    [
      'category goals making up the goal cap each category',
      summary({ count: 9, goal: 10, byCategory: { tactics: { count: 9, goal: 5 }, endgames: { count: 0, goal: 5 }, models: { count: 3, goal: 0 } } }),
      { count: 5, goal: 10 },
    ],
    [
      'category goals that do not make up the goal leave the plain count',
      summary({ count: 9, goal: 12, byCategory: { tactics: { count: 9, goal: 5 }, endgames: { count: 0, goal: 5 } } }),
      { count: 9, goal: 12 },
    ],
    ['a daily goal without categories', summary({ count: 3, goal: 20 }), { count: 3, goal: 20 }],
    ['a non-finite effective is ignored', summary({ count: 2, goal: 4, effective: { count: Number.NaN, goal: 4 } }), { count: 2, goal: 4 }],
  ])('%s', (_name, input, expected) => {
    expect(effective_today(input)).toEqual(expected);
  });
});

describe('merge_today', () => {
  const local = summary({
    count: 3,
    goal: 10,
    successes: 2,
    failures: 1,
    weekCount: 7,
    daysPerWeek: 5,
    weekDays: 2,
    weekDayKeys: ['2026-03-24', '2026-03-23'],
    byCategory: { repertoire: { count: 3, goal: 10 } },
    effective: { count: 3, goal: 10 },
    external: [{ id: 'x', done: true }],
  });
  const cloud = summary({
    count: 4,
    goal: 99,
    successes: 4,
    weekCount: 4,
    daysPerWeek: 1,
    weekDays: 2,
    weekDayKeys: ['2026-03-25', '2026-03-23'],
    byCategory: { repertoire: { count: 2, goal: 4 }, tactics: { count: 2, goal: 6 } },
  });

  it('adds counts, keeps the local goals and takes categories only the cloud has whole', () => {
    const merged = merge_today(local, cloud);
    expect(merged.byCategory).toEqual({ repertoire: { count: 5, goal: 10 }, tactics: { count: 2, goal: 6 } });
    expect(merged).toMatchObject({ count: 7, goal: 10, successes: 6, failures: 1, weekCount: 11, daysPerWeek: 5, external: [{ id: 'x', done: true }] });
    expect(merged.effective).toBeUndefined();
    expect(merged.weekDayKeys).toEqual(['2026-03-23', '2026-03-24', '2026-03-25']);
    expect(merged.weekDays).toBe(3);
    expect(local.byCategory.repertoire).toEqual({ count: 3, goal: 10 });
  });

  it('without keys from both sides the week days are the larger figure', () => {
    const { weekDayKeys: _none, ...keyless } = cloud;
    expect(merge_today(local, { ...keyless, weekDays: 4 }).weekDays).toBe(4);
  });
});
