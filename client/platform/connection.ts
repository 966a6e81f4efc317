import type { Every } from './timers';

export interface ConnectionState {
  server_unreachable: boolean;
  browser_offline: boolean;
}

export type ConnectionListener = (state: ConnectionState) => void;

export const HEALTH_PROBE_MS = 15_000;

export interface ConnectionDeps {
  browser_online: boolean;
  // GET {default_base}/api/health, uncached; false on any failure.
  probe_health: () => Promise<boolean>;
  every: Every;
}

export function create_connection(deps: ConnectionDeps) {
  let state: ConnectionState = { server_unreachable: false, browser_offline: !deps.browser_online };
  const listeners = new Set<ConnectionListener>();
  // Exists only while the default server is unreachable.
  let stop_polling: (() => void) | null = null;

  function update(next: Partial<ConnectionState>): void {
    const merged = { ...state, ...next };
    if (merged.server_unreachable === state.server_unreachable && merged.browser_offline === state.browser_offline) return;
    state = merged;
    for (const listener of [...listeners]) listener(state);
  }

  async function probe(): Promise<void> {
    if (await deps.probe_health()) mark_reachable();
  }

  function mark_unreachable(): void {
    if (state.server_unreachable) return;
    stop_polling = deps.every(HEALTH_PROBE_MS, () => void probe());
    update({ server_unreachable: true });
  }

  function mark_reachable(): void {
    stop_polling?.();
    stop_polling = null;
    update({ server_unreachable: false });
  }

  return {
    is_offline: () => state.server_unreachable || state.browser_offline,
    on_connection_change(listener: ConnectionListener): () => void {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
    mark_unreachable,
    mark_reachable,
    // The browser's "online" and "offline" events.
    set_browser_online(online: boolean): void {
      update({ browser_offline: !online });
      if (online) void probe();
    },
  };
}

export type Connection = ReturnType<typeof create_connection>;
