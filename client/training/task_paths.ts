// Where a task leads: every task view opens the same paths.
import { is_deviation, type RepertoireTask } from './task_types';

const CLOUD = 'cloud:';

// A game only the cloud holds opens in the cloud viewer, without the prefix.
function viewer(game_id: string, task_id: string): string {
  const id = String(game_id);
  const base = id.startsWith(CLOUD) ? `/cloud/${encodeURIComponent(id.slice(CLOUD.length))}` : `/games/${encodeURIComponent(id)}`;
  return `${base}?task=${encodeURIComponent(String(task_id))}`;
}

const is_cloud = (id: string) => String(id).startsWith(CLOUD);

export function analysis_path(task: RepertoireTask): string | null {
  const rep_game = task.payload?.repGameId;
  if (!is_deviation(task.kind) || rep_game === undefined || rep_game === null || rep_game === '') return null;
  return viewer(rep_game, task.id);
}

export function review_path(task: RepertoireTask): string | null {
  const game = task.game?.id;
  if (game === undefined || game === null) return null;
  if (is_cloud(game)) return viewer(game, task.id);
  return `/training/${encodeURIComponent(String(game))}?review=${encodeURIComponent(String(task.id))}`;
}

// The working game stands in for the game while the task is open.
export function game_path(task: RepertoireTask): string | null {
  const work = task.status === 'open' && task.workGameId ? task.workGameId : null;
  const game = work ?? task.game?.id ?? null;
  return game === null ? null : viewer(game, task.id);
}

export function main_path(task: RepertoireTask): string | null {
  return task.kind === 'review-failed' ? review_path(task) : game_path(task);
}

export function can_save_to_model(task: RepertoireTask): boolean {
  return Boolean(task.game && task.database);
}
