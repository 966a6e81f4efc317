import type { Every } from './timers';

// 'none': no cloud address is configured, so there is nothing to ask.
export type CloudStatus = 'online' | 'offline' | 'none';

export const CLOUD_CHECK_MS = 60_000;
const ANSWER_REUSED_MS = 30_000;

export interface CloudReachabilityDeps {
  // The cloud's address; empty when none is configured.
  cloud_base: () => string;
  // GET {base}/api/health with a 6 s time-out, no retry; false on any failure.
  probe: (base: string) => Promise<boolean>;
  now: () => number;
  // A reachable cloud is the moment to renew an old cloud token.
  on_online: () => void;
  every: Every;
  on_window_focus: (run: () => void) => () => void;
}

// Desktop only: whether the cloud answers, for the status in navigation and settings.
export function create_cloud_reachability(deps: CloudReachabilityDeps) {
  let last: { at: number; status: CloudStatus } | null = null;
  let running: Promise<CloudStatus> | null = null;
  const listeners = new Set<(status: CloudStatus) => void>();

  async function probe(): Promise<CloudStatus> {
    const base = deps.cloud_base();
    const status: CloudStatus = base === '' ? 'none' : (await deps.probe(base)) ? 'online' : 'offline';
    const changed = last?.status !== status;
    last = { at: deps.now(), status };
    if (status === 'online') deps.on_online();
    if (changed) for (const listener of [...listeners]) listener(status);
    return status;
  }

  function check(): Promise<CloudStatus> {
    if (last && deps.now() - last.at < ANSWER_REUSED_MS) return Promise.resolve(last.status);
    running ??= probe().finally(() => (running = null));
    return running;
  }

  return {
    check,
    // null until the first answer.
    status: (): CloudStatus | null => last?.status ?? null,
    on_change(listener: (status: CloudStatus) => void): () => void {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
    start(): () => void {
      void check();
      const stop_timer = deps.every(CLOUD_CHECK_MS, () => void check());
      const stop_focus = deps.on_window_focus(() => void check());
      return () => {
        stop_timer();
        stop_focus();
      };
    },
  };
}
