// Today's figures: the count shown against the goal, and the desktop's sum of its two servers.
import type { CountGoal, TodaySummary } from './training_types';

const finite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

// When the category goals make up the daily goal, surplus work in one category does not fill another's.
export function effective_today(summary: TodaySummary | null | undefined): CountGoal {
  if (!summary) return { count: 0, goal: 0 };
  const { effective } = summary;
  if (effective && finite(effective.count) && finite(effective.goal)) return { count: effective.count, goal: effective.goal };
  const planned = Object.values(summary.byCategory ?? {}).filter((entry) => entry.goal > 0);
  const planned_goal = planned.reduce((sum, entry) => sum + entry.goal, 0);
  if (planned_goal > 0 && planned_goal === summary.goal) {
    return { count: planned.reduce((sum, entry) => sum + Math.min(entry.count, entry.goal), 0), goal: summary.goal };
  }
  return { count: summary.count, goal: summary.goal };
}

// The local server counts its own work and the cloud the tasks' only, so adding them counts each result once.
export function merge_today(local: TodaySummary, cloud: TodaySummary): TodaySummary {
  const byCategory = { ...local.byCategory };
  for (const [category, entry] of Object.entries(cloud.byCategory ?? {}) as [keyof TodaySummary['byCategory'], CountGoal][]) {
    const mine = byCategory[category];
    byCategory[category] = mine ? { count: mine.count + entry.count, goal: mine.goal } : { ...entry };
  }
  const keys = [...new Set([...(local.weekDayKeys ?? []), ...(cloud.weekDayKeys ?? [])])].sort();
  const both_keyed = local.weekDayKeys !== undefined && cloud.weekDayKeys !== undefined;
  const { effective: _dropped, ...rest } = local;
  return {
    ...rest,
    byCategory,
    count: local.count + cloud.count,
    successes: local.successes + cloud.successes,
    failures: local.failures + cloud.failures,
    weekCount: local.weekCount + cloud.weekCount,
    weekDayKeys: keys,
    weekDays: both_keyed ? keys.length : Math.max(local.weekDays, cloud.weekDays),
  };
}
