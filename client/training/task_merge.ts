// The desktop signed in to the cloud keeps tasks on two servers: the cloud account's, and those its
// own server made while checking imported games. The list shows both, local ones marked by an id
// prefix that sends their calls back to the local server.
import type { TasksView } from './task_list_view';
import type { RepertoireTask, TaskSort } from './task_types';

export const LOCAL_TASK = 'local:';
export const MAX_LISTED = 500;

export function mark_local(task: RepertoireTask): RepertoireTask {
  return { ...task, id: LOCAL_TASK + task.id };
}

// The local server's id of a marked task, else null.
export function local_task_id(id: string): string | null {
  return id.startsWith(LOCAL_TASK) ? id.slice(LOCAL_TASK.length) : null;
}

type Key = string | number | null;

function side(task: RepertoireTask): number | null {
  const rep = task.database;
  return rep ? Number(rep.isRepertoireBlack) * 2 + Number(rep.isRepertoireWhite) : null;
}

function move(task: RepertoireTask): number | null {
  const number = task.payload?.moveNumber;
  return number === undefined ? null : number * 2 + (task.payload?.isWhiteMove === false ? 1 : 0);
}

function higher_elo(task: RepertoireTask): number | null {
  const elos = [task.game?.whiteElo, task.game?.blackElo].filter((elo): elo is number => typeof elo === 'number');
  return elos.length ? Math.max(...elos) : null;
}

const lower = (text: string | null | undefined) => (text ? text.toLowerCase() : null);

// The same keys the servers sort by.
const KEYS: Record<TaskSort, (task: RepertoireTask) => Key> = {
  created: (t) => t.createdAt,
  date: (t) => t.game?.gameDate ?? null,
  elo: higher_elo,
  white: (t) => lower(t.game?.white),
  whiteElo: (t) => t.game?.whiteElo ?? null,
  black: (t) => lower(t.game?.black),
  blackElo: (t) => t.game?.blackElo ?? null,
  result: (t) => t.game?.result ?? null,
  event: (t) => lower(t.game?.event),
  eco: (t) => t.game?.eco ?? null,
  repertoire: (t) => lower(t.database?.shortName ?? t.database?.name),
  side,
  move,
};

// Both servers' lists in the view's order, missing values last, within the list's cap.
export function merge_tasks(cloud: RepertoireTask[], local: RepertoireTask[], view: TasksView): RepertoireTask[] {
  const key = KEYS[view.sort];
  const sign = view.dir === 'asc' ? 1 : -1;
  const all = [...cloud, ...local.map(mark_local)];
  all.sort((a, b) => {
    const x = key(a), y = key(b);
    if (x === y) return 0;
    if (x === null) return 1;
    if (y === null) return -1;
    return (x < y ? -1 : 1) * sign;
  });
  return all.slice(0, MAX_LISTED);
}
