// The "Today's training" plan: which categories to show, what is pending and where the main button starts.
import type { Collection } from '../endpoints/collections';
import { effective_today } from './today';
import { training_category_of } from './zones';
import { TRAINING_CATEGORIES, type OverviewRow, type TodaySummary, type TrainingCategory } from './training_types';

export interface CategoryStats {
  games: number;
  mastered: number;
  learning: number;
  due: number;
  attempts: number;
}

export interface PlanRow extends CategoryStats {
  category: TrainingCategory;
  count: number;
  goal: number;
}

export interface PlanExternal {
  id: string;
  name: string;
  done: boolean;
}

export interface TodayPlan {
  rows: PlanRow[];
  totals: CategoryStats;
  pending: TrainingCategory[];
  has_goals: boolean;
  progress: { count: number; goal: number; percent: number; achieved: boolean };
  main: TrainingCategory | null;
  main_label: 'start' | 'keep' | 'train';
  external: PlanExternal[];
}

export interface PlanInputs {
  summary: TodaySummary | undefined;
  // Undefined until loaded.
  overview: OverviewRow[] | undefined;
  collections: Pick<Collection, 'isMyGames' | 'historyYear' | 'gameCount'>[] | undefined;
  // The goals' external entries as stored in the preferences.
  external_goals: unknown[];
}

const empty_stats = (): CategoryStats => ({ games: 0, mastered: 0, learning: 0, due: 0, attempts: 0 });

function add(into: CategoryStats, row: OverviewRow) {
  into.games += row.gameCount;
  into.mastered += row.masteredCount;
  into.learning += row.learningCount;
  into.due += row.dueCount;
  into.attempts += row.totalAttempts;
}

function category_stats(inputs: PlanInputs) {
  const stats = Object.fromEntries(TRAINING_CATEGORIES.map((category) => [category, empty_stats()])) as Record<TrainingCategory, CategoryStats>;
  const totals = empty_stats();
  for (const row of inputs.overview ?? []) {
    const category = training_category_of(row);
    if (category) add(stats[category], row);
    add(totals, row);
  }
  stats.analysis.games = (inputs.collections ?? []).filter((c) => c.isMyGames && c.historyYear === null).reduce((sum, c) => sum + c.gameCount, 0);
  return { stats, totals };
}

function external_items(goals: unknown[], summary: TodaySummary | undefined): PlanExternal[] {
  const done = new Map((summary?.external ?? []).map((entry) => [entry.id, entry.done]));
  return goals.flatMap((entry) => {
    if (typeof entry !== 'object' || entry === null) return [];
    const { id, name } = entry as { id?: unknown; name?: unknown };
    if (typeof id !== 'string' || typeof name !== 'string' || name.trim() === '') return [];
    return [{ id, name, done: done.get(id) === true }];
  });
}

export function today_plan(inputs: PlanInputs): TodayPlan {
  const { summary, overview } = inputs;
  const { stats, totals } = category_stats(inputs);
  const today = (category: TrainingCategory) => summary?.byCategory?.[category] ?? { count: 0, goal: 0 };
  const rows = TRAINING_CATEGORIES.map((category): PlanRow => ({ category, ...today(category), ...stats[category] })).filter(
    (row) => row.goal > 0 || row.count > 0 || (row.category !== 'analysis' && row.games > 0) || row.attempts > 0,
  );
  const planned = rows.filter((row) => row.goal > 0);
  const pending = planned.filter((row) => row.count < row.goal).map((row) => row.category);
  const { count, goal } = effective_today(summary);
  const achieved = goal > 0 && count >= goal && pending.length === 0;
  const main =
    TRAINING_CATEGORIES.find((category) => {
      const entry = today(category);
      return entry.goal > 0 && entry.count < entry.goal && category !== 'analysis' && (overview === undefined || stats[category].games > 0);
    }) ?? null;
  return {
    rows,
    totals,
    pending,
    has_goals: planned.length > 0 || (summary?.goal ?? 0) > 0,
    progress: { count, goal, percent: goal > 0 ? Math.min(100, Math.round((count / goal) * 100)) : 0, achieved },
    main,
    main_label: main ? 'start' : achieved ? 'keep' : 'train',
    external: external_items(inputs.external_goals, summary),
  };
}
