// The browser's side of the transport: real fetch, localStorage, timers and window events.
// Screens import the REST calls from here.
import i18n from '../i18n/i18n';
import { default_base, read_backend_state } from './backend_state';
import { detect_client_platform } from './client_platform';
import { create_cloud_reachability } from './cloud_reachability';
import { create_cloud_token_refresh } from './cloud_token_refresh';
import { create_connection } from './connection';
import { environment } from './environment';
import { health_ok } from './health';
import { declining_offline_layer } from './offline_layer';
import { every } from './timers';
import { create_transport } from './transport';

export { ApiError } from './api_error';
export type { RequestOptions } from './http';
export { is_cloud_family } from './routing';

const storage = window.localStorage;
const offline_layer = declining_offline_layer;
const browser_fetch: typeof fetch = (input, init) => fetch(input, init);
const state = () => read_backend_state(storage, environment);

const connection = create_connection({
  browser_online: navigator.onLine,
  probe_health: () => health_ok(browser_fetch, default_base(state())),
  every,
});
window.addEventListener('online', () => connection.set_browser_online(true));
window.addEventListener('offline', () => connection.set_browser_online(false));

export const refresh_cloud_token = create_cloud_token_refresh({ fetch: browser_fetch, storage, environment, now: Date.now });

export const {
  api_request,
  cloud_request,
  local_request,
  api_blob,
  api_fetch,
  post_to_base,
  api_url,
  resolve_cloud_game_id,
  cloud_route,
  requires_cloud_session,
  set_server_url,
} = create_transport({
  fetch: browser_fetch,
  storage,
  environment,
  client_platform: detect_client_platform({ in_desktop_shell: environment.in_desktop_shell, user_agent: navigator.userAgent }),
  connection,
  offline: offline_layer,
  message: (key) => i18n.t(key),
  session_expired: () => window.dispatchEvent(new CustomEvent('qm:session-expired')),
});

export const { is_offline, on_connection_change } = connection;

// Local and cloud numbering of the same objects, for screens that combine both servers' answers.
export const map_ids = offline_layer.map_ids;

export const cloud_reachability = create_cloud_reachability({
  cloud_base: () => state().cloud_base,
  probe: (base) => health_ok(browser_fetch, base, 6_000),
  now: Date.now,
  on_online: () => void refresh_cloud_token(),
  every,
  on_window_focus: (run) => {
    window.addEventListener('focus', run);
    return () => window.removeEventListener('focus', run);
  },
});
if (environment.in_desktop_shell) cloud_reachability.start();
