import { default_base, read_backend_state } from '../platform/backend_state';
import { environment } from '../platform/environment';

// Tells the server about an error that broke a screen. Sent to the server's root, not under
// "/api"; a report must never cause a second error, so every failure is swallowed.
export function report_client_error(error: unknown, component_stack?: string | null): void {
  try {
    const base = default_base(read_backend_state(window.localStorage, environment));
    const body = JSON.stringify({
      url: window.location.pathname + window.location.search,
      message: error instanceof Error ? error.message : String(error),
      stack: (error instanceof Error && error.stack) || '',
      componentStack: component_stack ?? '',
      ua: navigator.userAgent,
    });
    fetch(`${base}/client-errors`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body,
      // The error panel's reload button may unload the page before the report is sent.
      keepalive: true,
    }).catch(() => {});
  } catch {
    // Nothing sensible left to do.
  }
}
