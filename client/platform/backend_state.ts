export const STORAGE_KEYS = {
  local_api_base: 'localApiBase',
  local_backend_failed: 'localBackendFailed',
  server_url: 'serverUrl',
  token: 'token',
  cloud_token: 'cloudToken',
} as const;

export type KeyValueStorage = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

export interface PlatformEnvironment {
  in_desktop_shell: boolean;
  // Build setting; empty means the page's own origin.
  default_cloud_url: string;
}

// Everything the routing rules look at, read afresh for each request.
export interface BackendState {
  in_desktop_shell: boolean;
  local_api_base: string | null;
  local_backend_failed: boolean;
  cloud_base: string;
  token: string | null;
  cloud_token: string | null;
}

export function read_backend_state(storage: KeyValueStorage, env: PlatformEnvironment): BackendState {
  const read = (key: string) => storage.getItem(key) || null;
  return {
    in_desktop_shell: env.in_desktop_shell,
    local_api_base: read(STORAGE_KEYS.local_api_base),
    local_backend_failed: read(STORAGE_KEYS.local_backend_failed) === '1',
    cloud_base: read(STORAGE_KEYS.server_url) ?? env.default_cloud_url,
    token: read(STORAGE_KEYS.token),
    cloud_token: read(STORAGE_KEYS.cloud_token),
  };
}

export function local_active(state: BackendState): boolean {
  return state.local_api_base !== null && !state.local_backend_failed;
}

export function local_failed(state: BackendState): boolean {
  return state.in_desktop_shell && state.local_backend_failed;
}

// In a browser an empty address is the page's own origin, itself the cloud; the desktop's own
// origin holds no server, so there an empty address means no cloud at all.
export function cloud_configured(state: BackendState): boolean {
  return !state.in_desktop_shell || state.cloud_base !== '';
}

export function default_base(state: BackendState): string {
  const local = state.local_backend_failed ? null : state.local_api_base;
  return local ?? state.cloud_base;
}
