// Training records, results, summaries and the repertoire lookup: typed calls over the transport.
import { local_active, read_backend_state } from '../platform/backend_state';
import { api_request, cloud_request, map_ids } from '../platform/api';
import { environment } from '../platform/environment';
import { combine_lookup, type RepertoireMatch } from '../training/repertoire_lookup';
import { merge_today } from '../training/today';
import type {
  ActivityDay,
  Answered,
  AttemptResult,
  DrillSessionState,
  LearnState,
  LineResult,
  NextDue,
  TodaySummary,
  TrainingCategory,
  TrainingMap,
  TrainingOverview,
  TrainingRecord,
} from '../training/training_types';

const json = (method: string, body: unknown) => ({ method, body: JSON.stringify(body) });
const game = (id: string, rest = '') => `/training/games/${encodeURIComponent(id)}${rest}`;

// The desktop on its local backend with a cloud sign-in asks both servers.
export function has_two_backends(): boolean {
  const state = read_backend_state(window.localStorage, environment);
  return local_active(state) && state.cloud_token !== null;
}

async function today(): Promise<TodaySummary> {
  if (!has_two_backends()) return api_request<TodaySummary>('/training/today');
  const [local, cloud] = await Promise.allSettled([
    api_request<TodaySummary>('/training/today?tasks=exclude'),
    cloud_request<TodaySummary>('/training/today?tasks=only'),
  ]);
  if (local.status === 'fulfilled' && cloud.status === 'fulfilled') return merge_today(local.value, cloud.value);
  return api_request<TodaySummary>('/training/today');
}

async function repertoire_lookup(fen: string): Promise<RepertoireMatch[]> {
  const path = `/positions/repertoire?fen=${encodeURIComponent(fen)}`;
  if (!has_two_backends()) return api_request<RepertoireMatch[]>(path);
  const [local, cloud] = await Promise.all([api_request<RepertoireMatch[]>(path), cloud_request<RepertoireMatch[]>(path).catch(() => [])]);
  if (cloud.length === 0) return local;
  const local_of_cloud = await map_ids(
    'cloud',
    [],
    cloud.map((match) => match.id),
  ).then(
    (maps) => maps.databases,
    () => null,
  );
  return combine_lookup(local, cloud, local_of_cloud);
}

// The cloud copy of a synced collection follows a zone move; the local change stands if it fails.
async function set_active_everywhere(id: string, active: boolean): Promise<void> {
  await api_request(`/collections/${encodeURIComponent(id)}/active`, json('PATCH', { active }));
  if (!has_two_backends()) return;
  const cloud_id = (await map_ids('local', [], [id]).catch(() => null))?.databases[id];
  if (cloud_id !== undefined) await cloud_request(`/collections/${encodeURIComponent(cloud_id)}/active`, json('PATCH', { active })).catch(() => undefined);
}

export const training = {
  record: (id: string) => api_request<TrainingRecord>(game(id)),
  attempt: (id: string, result: Answered<AttemptResult>) => api_request<TrainingRecord>(game(id, '/attempt'), json('POST', result)),
  line: (id: string, result: Answered<LineResult>) => api_request<unknown>(game(id, '/line'), json('POST', result)),
  set_excluded: (id: string, excluded: boolean) => api_request<TrainingRecord>(game(id), json('PATCH', { excluded })),
  save_session: (id: string, state: DrillSessionState | null) => api_request<TrainingRecord>(game(id, '/session'), json('PUT', { state })),
  save_learn_session: (id: string, state: LearnState | null) => api_request<TrainingRecord>(game(id, '/learn-session'), json('PUT', { state })),
  collection: (id: string) => api_request<TrainingMap>(`/training/collections/${encodeURIComponent(id)}`),
  overview: () => api_request<TrainingOverview>('/training/overview'),
  next_due: (category?: TrainingCategory) => api_request<NextDue>(`/training/next-due${category ? `?cat=${category}` : ''}`),
  set_external_done: (id: string, done: boolean) => api_request<unknown>(`/training/external/${encodeURIComponent(id)}`, json('POST', { done })),
  today,
  activity: (from?: string, to?: string) => {
    const query = new URLSearchParams();
    if (from) query.set('from', from);
    if (to) query.set('to', to);
    const text = query.toString();
    return api_request<{ days: ActivityDay[] }>(`/training/activity${text ? `?${text}` : ''}`);
  },
  goals_log: () => api_request<{ entries: unknown[] }>('/training/goals/log?limit=50'),
  repertoire_lookup,
  set_active_everywhere,
};
