import { default_base, type BackendState } from '../platform/backend_state';

// Where the socket to an engine opens; null without a sign-in token. On the desktop, engines of the
// computer itself (`local:`) are the local server's, all others the cloud's when a cloud session exists.
export function engine_socket_url(state: BackendState, engine_param: string, page_origin: string): string | null {
  if (!state.token) return null;
  const through_cloud = state.in_desktop_shell && !state.local_backend_failed && state.cloud_token !== null && !engine_param.startsWith('local:');
  const base = through_cloud ? state.cloud_base : default_base(state);
  const token = through_cloud ? state.cloud_token! : state.token;
  const absolute = /^https?:\/\//i.test(base) ? base : page_origin + base;
  return `${absolute.replace(/^http/i, 'ws')}/api/engine/ws?token=${encodeURIComponent(token)}&engine=${encodeURIComponent(engine_param)}`;
}
