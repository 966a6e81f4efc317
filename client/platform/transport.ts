import { ApiError } from './api_error';
import { default_base, read_backend_state, STORAGE_KEYS, type KeyValueStorage, type PlatformEnvironment } from './backend_state';
import type { ClientPlatform } from './client_platform';
import type { Connection } from './connection';
import { translate_family_answer, translate_family_request } from './family_translation';
import {
  answer_error,
  has_header,
  is_cancelled,
  read_answer,
  read_error_body,
  request_headers,
  type RequestOptions,
} from './http';
import { add_online_prefixes, mark_cloud_ids, strip_online_segments, strip_online_strings } from './id_prefixes';
import type { OfflineLayer } from './offline_layer';
import * as routing from './routing';
import { normalise_server_url } from './server_url';

export type TransportMessage = 'common.cloudSession' | 'common.networkError';

export interface TransportDeps {
  fetch: typeof fetch;
  storage: KeyValueStorage;
  environment: PlatformEnvironment;
  client_platform: ClientPlatform;
  connection: Pick<Connection, 'is_offline' | 'mark_unreachable' | 'mark_reachable'>;
  offline: OfflineLayer;
  message: (key: TransportMessage) => string;
  // Asks the session to re-authenticate ("qm:session-expired").
  session_expired: () => void;
}

export function create_transport(deps: TransportDeps) {
  const { storage, offline, connection } = deps;
  const state = () => read_backend_state(storage, deps.environment);
  const network_error = () => new ApiError(0, deps.message('common.networkError'), 'network');
  const cloud_session_error = (status: number) => new ApiError(status, deps.message('common.cloudSession'), 'cloud_session');

  // Network failures become ApiError "network"; a cancelled request stays as it was.
  async function send(url: string, init: RequestInit): Promise<Response> {
    try {
      return await deps.fetch(url, init);
    } catch (error) {
      if (is_cancelled(error)) throw error;
      throw network_error();
    }
  }

  async function translate_cloud_answer(route: string, answer: unknown): Promise<unknown> {
    if (routing.ONLINE_SEGMENT.test(route)) return add_online_prefixes(answer, route);
    if (routing.is_cloud_family(route)) return translate_family_answer(route, answer, offline);
    return mark_cloud_ids(answer);
  }

  async function api_request<T = unknown>(path: string, options: RequestOptions = {}): Promise<T> {
    const current = state();
    if (routing.requires_cloud_session(path, current)) throw cloud_session_error(0);
    const cloud = routing.cloud_route(path, current);
    const { route } = routing.split_path(path);
    let body = options.body;
    if (cloud !== null && routing.is_cloud_family(route)) body = await translate_family_request(route, body, offline.map_ids);

    const token = cloud !== null ? current.cloud_token : current.token;
    const method = (options.method ?? 'GET').toUpperCase();
    const offline_eligible = cloud === null && !has_header(options.headers, 'X-Offline-Replay');

    if (path.startsWith('/games/live:')) {
      const live = await offline.live_answer(path, method, body);
      if (live) return live.answer as T;
    }
    if (offline_eligible && connection.is_offline()) {
      const local = await offline.offline_answer(path, method, body);
      if (local) return local.answer as T;
    }

    const url = cloud !== null ? `${cloud}/api${strip_online_segments(path)}` : `${default_base(current)}/api${path}`;
    if (cloud !== null && body !== undefined) body = strip_online_strings(body);
    const init: RequestInit = { ...options, method, body, headers: request_headers(deps.client_platform, token, options.headers) };

    let response: Response;
    try {
      response = await deps.fetch(url, init);
    } catch (error) {
      if (is_cancelled(error)) throw error;
      if (cloud === null) connection.mark_unreachable();
      if (offline_eligible) {
        const local = await offline.offline_answer(path, method, body);
        if (local) return local.answer as T;
      }
      throw network_error();
    }
    if (cloud === null) connection.mark_reachable();

    if (!response.ok) {
      const error_body = await read_error_body(response);
      const suspended = response.status === 403 && error_body.code === 'account_suspended';
      if (cloud === null && token && !path.startsWith('/auth/login') && (response.status === 401 || suspended)) {
        deps.session_expired();
      }
      if (cloud !== null && (response.status === 401 || (response.status === 403 && !suspended)) && current.local_api_base) {
        storage.removeItem(STORAGE_KEYS.cloud_token);
        throw cloud_session_error(response.status);
      }
      throw answer_error(response, error_body);
    }
    if (response.status === 204) return undefined as T;

    const answer = await response.json();
    if (cloud !== null) return (await translate_cloud_answer(route, answer)) as T;
    if (method === 'GET') offline.cache_answer(path, answer);
    return answer as T;
  }

  // For calls that must reach the cloud while the desktop runs on its local backend.
  async function cloud_request<T = unknown>(path: string, options: RequestOptions = {}): Promise<T> {
    const current = state();
    const response = await send(`${current.cloud_base}/api${path}`, {
      ...options,
      method: (options.method ?? 'GET').toUpperCase(),
      headers: request_headers(deps.client_platform, current.cloud_token, options.headers),
    });
    if (!response.ok) throw answer_error(response, await read_error_body(response));
    return (await read_answer(response)) as T;
  }

  // For calls the local backend answers even when the route would send them to the cloud.
  async function local_request<T = unknown>(path: string, options: RequestOptions = {}): Promise<T> {
    const current = state();
    const response = await send(`${default_base(current)}/api${path}`, {
      ...options,
      method: (options.method ?? 'GET').toUpperCase(),
      headers: request_headers(deps.client_platform, current.token, options.headers),
    });
    if (!response.ok) throw answer_error(response, await read_error_body(response));
    return (await read_answer(response)) as T;
  }

  // The cloud id of a game: prefixed ids carry it, a local game finds it in the id map, after one
  // synchronisation run of its collection when asked to sync first.
  async function resolve_cloud_game_id(id: string, sync_first: boolean): Promise<string> {
    const prefixed = /^(?:cloud|online):(\d+)$/.exec(id);
    if (prefixed) return prefixed[1]!;
    const not_in_cloud = () => new ApiError(409, 'not_in_cloud', 'not_in_cloud');
    if (sync_first) {
      const { databaseId } = await api_request<{ databaseId: string | null }>(`/games/${encodeURIComponent(id)}`);
      const collection = databaseId === null ? undefined : (await offline.map_ids('local', [], [databaseId])).databases[databaseId];
      if (collection === undefined) throw not_in_cloud();
      await offline.sync_cloud_collection(collection).catch(() => undefined);
    }
    const cloud_id = (await offline.map_ids('local', [id], [])).games[id];
    if (cloud_id === undefined) throw not_in_cloud();
    return cloud_id;
  }

  // Images and audio: routed like api_request, but the path goes out as it is.
  async function api_blob(path: string): Promise<Blob> {
    const current = state();
    const cloud = routing.cloud_route(path, current);
    const token = cloud !== null ? current.cloud_token : current.token;
    const headers: Record<string, string> = token ? { Authorization: `Bearer ${token}` } : {};
    const response = await send(`${cloud ?? default_base(current)}/api${path}`, { headers });
    if (!response.ok) throw new ApiError(response.status, response.statusText);
    return response.blob();
  }

  // Uploads and file downloads: the body goes out as given (a form sets its own type) and the answer comes back unread.
  async function api_fetch(path: string, options: { method: string; body?: BodyInit; json?: boolean }): Promise<Response> {
    const current = state();
    const cloud = routing.cloud_route(path, current);
    const token = cloud !== null ? current.cloud_token : current.token;
    const headers: Record<string, string> = { 'X-Client-Platform': deps.client_platform };
    if (token) headers.Authorization = `Bearer ${token}`;
    if (options.json) headers['Content-Type'] = 'application/json';
    const response = await send(`${cloud ?? default_base(current)}/api${path}`, { method: options.method, body: options.body, headers });
    if (!response.ok) throw answer_error(response, await read_error_body(response));
    return response;
  }

  // Used by the id map, which talks to both servers explicitly.
  async function post_to_base<T = unknown>(base: string, token: string | null, path: string, body: unknown): Promise<T> {
    const headers: Record<string, string> = { 'Content-Type': 'application/json' };
    if (token) headers.Authorization = `Bearer ${token}`;
    const response = await send(`${base}/api${path}`, { method: 'POST', headers, body: JSON.stringify(body) });
    if (!response.ok) throw new ApiError(response.status, `${path} → ${response.status}`);
    return (await read_answer(response)) as T;
  }

  return {
    api_request,
    cloud_request,
    local_request,
    api_blob,
    api_fetch,
    post_to_base,
    resolve_cloud_game_id,
    api_url: (path: string) => default_base(state()) + path,
    cloud_route: (path: string) => routing.cloud_route(path, state()),
    requires_cloud_session: (path: string) => routing.requires_cloud_session(path, state()),
    set_server_url(text: string): void {
      const address = normalise_server_url(text);
      if (address === null) storage.removeItem(STORAGE_KEYS.server_url);
      else storage.setItem(STORAGE_KEYS.server_url, address);
    },
  };
}
