// Repertoire tasks, the scan that makes them and the report against a repertoire: typed calls and their cache keys.
import { api_request, local_request } from '../platform/api';
import { list_query, type TasksView } from '../training/task_list_view';
import { local_task_id, mark_local, merge_tasks } from '../training/task_merge';
import type { RepertoireTask, TaskStatus } from '../training/task_types';
import type { SaveToModelAnswer } from './games';
import { has_two_backends } from './training';

export interface ScanRequest {
  collectionId: string;
  dateFrom?: string;
  dateTo?: string;
}

export interface ScanAnswer {
  scanned: number;
  total: number;
  repertoires: number;
  depth: number;
  matches: number;
  created: number;
  deviationsOn: boolean;
  deviationsNoNames: boolean;
  deviations: number;
  deviationsCreated: number;
  deviationsBumped: number;
  truncated: boolean;
  continueTo?: string | null;
}

export interface ReviewRequest {
  repertoireId: string;
  reviewCollectionId: string;
  playerName?: string;
}

export type WhoLeft = 'none' | 'user' | 'opponent';

export interface CoverageReport {
  analyzed: number;
  summary: { totalGames: number; followedFully: number; userDeviated: number; avgFollowedPlies: number };
  topDeviations: { count: number; whoLeft: 'user' | 'opponent'; played: string; expected: string[] }[];
  games: {
    gameId: string;
    white: string | null;
    black: string | null;
    result: string | null;
    followedPlies: number;
    whoLeft: WhoLeft;
    playedSan: string | null;
    expectedSan: string[];
    deviationPly: number | null;
  }[];
}

export const TASK_KEYS = {
  all: ['repertoire-tasks'] as const,
  list: (view: TasksView) => ['repertoire-tasks', 'list', view.status, view.sort, view.dir] as const,
  one: (id: string) => ['repertoire-tasks', 'one', String(id)] as const,
  count: ['repertoire-tasks', 'count'] as const,
};

const json = (method: string, body: unknown) => ({ method, body: JSON.stringify(body) });
const at = (id: string, rest = '') => `/repertoire-tasks/${encodeURIComponent(String(id))}${rest}`;

// A marked local task's calls go to the local server; every other one is routed as usual.
function task_call<T>(id: string, rest: string, options?: { method: string; body: string }): Promise<T> {
  const local = local_task_id(String(id));
  return local === null ? api_request<T>(at(id, rest), options) : local_request<T>(at(local, rest), options);
}

// With two backends the cloud holds the account's tasks and the local server those its import
// checks made; a local server that does not answer leaves the cloud's alone.
async function both<T>(cloud: Promise<T>, local: () => Promise<T>): Promise<[T, T | null]> {
  const [mine, here] = await Promise.all([cloud, local().catch(() => null)]);
  return [mine, here];
}

export const repertoire_tasks = {
  list: async (view: TasksView) => {
    const path = `/repertoire-tasks?${list_query(view)}`;
    if (!has_two_backends()) return api_request<RepertoireTask[]>(path);
    const [cloud, local] = await both(api_request<RepertoireTask[]>(path), () => local_request<RepertoireTask[]>(path));
    return merge_tasks(cloud, local ?? [], view);
  },
  count: async () => {
    if (!has_two_backends()) return api_request<{ open: number }>('/repertoire-tasks/count');
    const [cloud, local] = await both(api_request<{ open: number }>('/repertoire-tasks/count'), () =>
      local_request<{ open: number }>('/repertoire-tasks/count'),
    );
    return { open: cloud.open + (local?.open ?? 0) };
  },
  get: async (id: string) => {
    const task = await task_call<RepertoireTask>(id, '');
    return local_task_id(String(id)) === null ? task : mark_local(task);
  },
  set_status: (id: string, status: TaskStatus) => task_call<unknown>(id, '', json('PATCH', { status })),
  bulk: async (ids: string[], status: TaskStatus) => {
    const local = ids.map((id) => local_task_id(String(id))).filter((id): id is string => id !== null);
    const cloud = ids.filter((id) => local_task_id(String(id)) === null);
    await Promise.all([
      cloud.length ? api_request<unknown>('/repertoire-tasks/bulk', json('PATCH', { ids: cloud, status })) : null,
      local.length ? local_request<unknown>('/repertoire-tasks/bulk', json('PATCH', { ids: local, status })) : null,
    ]);
  },
  work: (id: string) => task_call<{ gameId: string }>(id, '/work', json('POST', {})),
  save_to_model: (id: string) => task_call<SaveToModelAnswer>(id, '/save-to-model', json('POST', {})),
  scan: (request: ScanRequest) => api_request<ScanAnswer>('/repertoire-tasks/scan', json('POST', request)),
};

export const repertoire_review = (request: ReviewRequest) => api_request<CoverageReport>('/coverage/repertoire-review', json('POST', request));
