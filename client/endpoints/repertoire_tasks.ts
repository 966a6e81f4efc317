// Repertoire tasks, the scan that makes them and the report against a repertoire: typed calls and their cache keys.
import { api_request } from '../platform/api';
import { list_query, type TasksView } from '../training/task_list_view';
import type { RepertoireTask, TaskStatus } from '../training/task_types';
import type { SaveToModelAnswer } from './games';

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

export const repertoire_tasks = {
  list: (view: TasksView) => api_request<RepertoireTask[]>(`/repertoire-tasks?${list_query(view)}`),
  count: () => api_request<{ open: number }>('/repertoire-tasks/count'),
  get: (id: string) => api_request<RepertoireTask>(at(id)),
  set_status: (id: string, status: TaskStatus) => api_request<unknown>(at(id), json('PATCH', { status })),
  bulk: (ids: string[], status: TaskStatus) => api_request<unknown>('/repertoire-tasks/bulk', json('PATCH', { ids, status })),
  work: (id: string) => api_request<{ gameId: string }>(at(id, '/work'), json('POST', {})),
  save_to_model: (id: string) => api_request<SaveToModelAnswer>(at(id, '/save-to-model'), json('POST', {})),
  scan: (request: ScanRequest) => api_request<ScanAnswer>('/repertoire-tasks/scan', json('POST', request)),
};

export const repertoire_review = (request: ReviewRequest) => api_request<CoverageReport>('/coverage/repertoire-review', json('POST', request));
