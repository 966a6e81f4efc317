// Reads a session token's payload (its Base64url middle segment); the signature is the server's business.
function token_payload(token: string): Record<string, unknown> | null {
  const payload = token.split('.')[1];
  if (!payload) return null;
  try {
    const base64 = payload.replace(/-/g, '+').replace(/_/g, '/');
    const parsed: unknown = JSON.parse(atob(base64.padEnd(Math.ceil(base64.length / 4) * 4, '=')));
    return typeof parsed === 'object' && parsed !== null ? (parsed as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

// The issue time (seconds), or null when unreadable.
export function token_issued_at(token: string): number | null {
  const iat = token_payload(token)?.iat;
  return typeof iat === 'number' && Number.isFinite(iat) ? iat : null;
}

// The user the token belongs to, as the id text the server uses in user records.
export function token_user_id(token: string): string | null {
  const id = token_payload(token)?.userId;
  if (typeof id === 'number' && Number.isInteger(id)) return String(id);
  return typeof id === 'string' && id !== '' ? id : null;
}
