import { ApiError } from '../platform/api_error';

export const CLAIM_EVERY_MS = 2_000;
export const LINK_TIMEOUT_MS = 10 * 60_000;

function base64url(bytes: Uint8Array): string {
  return btoa(String.fromCharCode(...bytes)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// 32 random bytes; the browser page only ever sees the challenge.
export function make_verifier(): string {
  return base64url(crypto.getRandomValues(new Uint8Array(32)));
}

export async function challenge_of(verifier: string): Promise<string> {
  const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(verifier));
  return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

export function desktop_login_address(cloud_base: string, challenge: string): string {
  return `${cloud_base.replace(/\/+$/, '')}/desktop-login?s=${challenge}`;
}

// "pending" while the request waits for approval; throws ApiError for a refusal, anything else for no answer.
export type Claim = (verifier: string) => Promise<{ token: string } | 'pending'>;

export type LinkOutcome = { token: string } | { error: string } | 'timeout' | 'cancelled';

export interface LinkDeps {
  claim: Claim;
  sleep: (ms: number) => Promise<void>;
  now: () => number;
  // False once a newer start or a cancel replaced this run.
  current: () => boolean;
}

export async function run_desktop_link(verifier: string, deps: LinkDeps): Promise<LinkOutcome> {
  const started = deps.now();
  while (deps.now() - started < LINK_TIMEOUT_MS) {
    await deps.sleep(CLAIM_EVERY_MS);
    if (!deps.current()) return 'cancelled';
    try {
      const answer = await deps.claim(verifier);
      if (!deps.current()) return 'cancelled';
      if (answer !== 'pending') return answer;
    } catch (error) {
      if (!deps.current()) return 'cancelled';
      if (error instanceof ApiError) return { error: error.message };
      // No answer: the next round tries again.
    }
  }
  return 'timeout';
}

// The claim as the cloud answers it: 202 pending, OK with the token, anything else refused.
export function claim_at(cloud_base: string, fetch_: typeof fetch): Claim {
  return async (verifier) => {
    const response = await fetch_(`${cloud_base.replace(/\/+$/, '')}/api/auth/desktop-link/claim`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ verifier }),
    });
    if (response.status === 202) return 'pending';
    const body = (await response.json().catch(() => ({}))) as { token?: unknown; error?: unknown; code?: unknown };
    if (response.ok && typeof body.token === 'string') return { token: body.token };
    const message = typeof body.error === 'string' && body.error !== '' ? body.error : response.statusText || 'error';
    throw new ApiError(response.status, message, typeof body.code === 'string' ? body.code : undefined);
  };
}
