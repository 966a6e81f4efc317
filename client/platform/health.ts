// A server's health check. Only its JSON answer counts: the desktop's own files, a captive portal
// or any site serving a page for every path answer 200 with HTML.
export async function health_ok(fetch_: typeof fetch, base: string, timeout_ms?: number): Promise<boolean> {
  try {
    const signal = timeout_ms === undefined ? undefined : AbortSignal.timeout(timeout_ms);
    const response = await fetch_(`${base}/api/health`, { cache: 'no-store', signal });
    if (!response.ok) return false;
    const body: unknown = await response.json();
    return typeof body === 'object' && body !== null && (body as { ok?: unknown }).ok === true;
  } catch {
    return false;
  }
}
