// The task list's remembered view: status, sort and direction for the browser session.
import { TASK_SORTS, type SortDir, type TaskListStatus, type TaskSort } from './task_types';

export const TASKS_VIEW_KEY = 'qmRepertoireTasksView';
export const TASKS_COLS_KEY = 'qmRepertoireTasksCols';

export interface TasksView {
  status: TaskListStatus;
  sort: TaskSort;
  dir: SortDir;
}

export const DEFAULT_VIEW: TasksView = { status: 'open', sort: 'created', dir: 'desc' };

// Names and places read best from A to Z; numbers and dates newest or highest first.
const ASCENDING_FIRST: ReadonlySet<TaskSort> = new Set(['white', 'black', 'event', 'eco', 'repertoire', 'side', 'move', 'result']);

export function read_view(raw: string | null): TasksView {
  let stored: Record<string, unknown> = {};
  try {
    const value: unknown = raw === null ? null : JSON.parse(raw);
    if (value !== null && typeof value === 'object') stored = value as Record<string, unknown>;
  } catch {
    return DEFAULT_VIEW;
  }
  const status = ['done', 'dismissed', 'closed'].includes(stored.status as string) ? 'closed' : 'open';
  const sort = TASK_SORTS.includes(stored.sort as TaskSort) ? (stored.sort as TaskSort) : DEFAULT_VIEW.sort;
  const dir = stored.dir === 'asc' || stored.dir === 'desc' ? stored.dir : DEFAULT_VIEW.dir;
  return { status, sort, dir };
}

// A new column starts in its natural direction; the current column flips.
export function sort_by(view: TasksView, sort: TaskSort): TasksView {
  if (view.sort === sort) return { ...view, dir: view.dir === 'asc' ? 'desc' : 'asc' };
  return { ...view, sort, dir: ASCENDING_FIRST.has(sort) ? 'asc' : 'desc' };
}

export function list_query(view: TasksView): string {
  const query = new URLSearchParams({ status: view.status });
  if (view.sort !== 'created') query.set('sort', view.sort);
  query.set('dir', view.dir);
  return query.toString();
}
