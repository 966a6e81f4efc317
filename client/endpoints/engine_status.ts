// Which engines besides the browser's this user may switch on.
import { read_engine_status, merge_engine_status } from '../engine/engine_status';
import { NO_ENGINE_STATUS, type EngineStatus } from '../engine/catalogue';
import { api_request } from '../platform/api';
import { local_failed, read_backend_state } from '../platform/backend_state';
import { environment } from '../platform/environment';

const CLOUD_TIMEOUT_MS = 6_000;

async function cloud_status(): Promise<EngineStatus | null> {
  const state = read_backend_state(window.localStorage, environment);
  if (!environment.in_desktop_shell || local_failed(state) || !state.cloud_token || !state.cloud_base) return null;
  try {
    const response = await fetch(`${state.cloud_base}/api/engine/status`, {
      headers: { Authorization: `Bearer ${state.cloud_token}` },
      signal: AbortSignal.timeout(CLOUD_TIMEOUT_MS),
    });
    return response.ok ? read_engine_status(await response.json()) : null;
  } catch {
    return null;
  }
}

export async function engine_status(): Promise<EngineStatus> {
  const [local, cloud] = await Promise.all([api_request<unknown>('/engine/status').then(read_engine_status), cloud_status()]);
  return merge_engine_status(local ?? NO_ENGINE_STATUS, cloud);
}
