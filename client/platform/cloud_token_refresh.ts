import { token_issued_at } from './token_claims';
import { read_backend_state, STORAGE_KEYS, type KeyValueStorage, type PlatformEnvironment } from './backend_state';

// A cloud token younger than this is left alone.
export const TOKEN_FRESH_SECONDS = 86_400;
const REFRESH_TIMEOUT_MS = 8_000;

export interface CloudTokenRefreshDeps {
  fetch: typeof fetch;
  storage: KeyValueStorage;
  environment: PlatformEnvironment;
  now: () => number;
}

// Keeps the desktop's cloud token alive; a second call while one runs joins it.
export function create_cloud_token_refresh(deps: CloudTokenRefreshDeps): () => Promise<void> {
  let running: Promise<void> | null = null;

  async function refresh(): Promise<void> {
    const { cloud_token, local_api_base, cloud_base } = read_backend_state(deps.storage, deps.environment);
    if (cloud_token === null || local_api_base === null) return;
    const issued = token_issued_at(cloud_token);
    if (issued !== null && deps.now() / 1000 - issued < TOKEN_FRESH_SECONDS) return;

    let response: Response;
    try {
      response = await deps.fetch(`${cloud_base}/api/auth/refresh`, {
        method: 'POST',
        headers: { Authorization: `Bearer ${cloud_token}` },
        signal: AbortSignal.timeout(REFRESH_TIMEOUT_MS),
      });
    } catch {
      return;
    }
    // A sign-in while this ran wins over its outcome.
    const unchanged = () => deps.storage.getItem(STORAGE_KEYS.cloud_token) === cloud_token;
    if (response.ok) {
      const body = (await response.json().catch(() => null)) as { token?: unknown } | null;
      if (typeof body?.token === 'string' && unchanged()) deps.storage.setItem(STORAGE_KEYS.cloud_token, body.token);
    } else if ((response.status === 401 || response.status === 403) && unchanged()) {
      deps.storage.removeItem(STORAGE_KEYS.cloud_token);
    }
  }

  return () => (running ??= refresh().finally(() => (running = null)));
}
