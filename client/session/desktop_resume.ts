import type { SignInAnswer } from '../endpoints/auth';
import { ApiError } from '../platform/api_error';
import { STORAGE_KEYS, type KeyValueStorage } from '../platform/backend_state';

// Opens a local session from the stored cloud session; talks to the local backend directly.
export async function desktop_resume(fetch_: typeof fetch, storage: KeyValueStorage, cloud_token: string): Promise<SignInAnswer> {
  const base = storage.getItem(STORAGE_KEYS.local_api_base);
  if (!base) throw new ApiError(400, 'no_local_backend', 'no_local_backend');
  const response = await fetch_(`${base}/api/auth/resume`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ cloudToken: cloud_token, cloudUrl: storage.getItem(STORAGE_KEYS.server_url) ?? undefined }),
  });
  const body = (await response.json().catch(() => ({}))) as Partial<SignInAnswer> & { error?: unknown; code?: unknown };
  if (!response.ok || typeof body.token !== 'string' || !body.user) {
    const message = typeof body.error === 'string' && body.error !== '' ? body.error : 'error';
    throw new ApiError(response.status, message, typeof body.code === 'string' ? body.code : undefined);
  }
  return { token: body.token, user: body.user };
}
