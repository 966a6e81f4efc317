// The desktop's update cycle as a pure machine: events in, the next state and the effects to run
// out. Timers and shell calls are effects, so every case can be followed without a clock.

export type CheckMode = 'startup' | 'periodic' | 'manual';
export type UpdatePhase = 'idle' | 'checking' | 'current' | 'downloading' | 'installing' | 'ready' | 'error';

export const PERIODIC_CHECK_MS = 360 * 60_000;

export interface FoundUpdate {
  version: string;
  body?: string | null;
}

export interface UpdateState {
  version: string | null;
  notes: string | null;
  phase: UpdatePhase;
  percent: number | null;
  error: string | null;
  // The shell holds an update found by the last check.
  held: boolean;
  downloaded: boolean;
  busy: boolean;
  // The running download: shown with its progress, and whether the installation follows it.
  download: { visible: boolean; then_install: boolean; total: number | null; received: number } | null;
  // "Later" on a downloaded update hides the notice and keeps the update.
  hidden: boolean;
  // The start-up check and the periodic timer exist once per page.
  started: boolean;
}

export type UpdateEvent =
  | { kind: 'start' }
  | { kind: 'tick' }
  | { kind: 'manual' }
  | { kind: 'checked'; mode: CheckMode; update: FoundUpdate | null; auto: boolean; dismissed: string | null; at: string }
  | { kind: 'check_failed'; mode: CheckMode; error: string }
  | { kind: 'progress'; event: 'Started'; contentLength?: number | null }
  | { kind: 'progress'; event: 'Progress'; chunkLength: number }
  | { kind: 'progress'; event: 'Finished' }
  | { kind: 'downloaded' }
  | { kind: 'download_failed'; error: string }
  | { kind: 'install_failed'; error: string }
  | { kind: 'install' }
  | { kind: 'later' };

export type UpdateEffect =
  | { kind: 'every'; ms: number }
  | { kind: 'check'; mode: CheckMode }
  | { kind: 'store_last_check'; at: string; latest: string | null }
  | { kind: 'announce_checked' }
  | { kind: 'close_handle' }
  | { kind: 'download' }
  // Stops the local server, installs and restarts; a failure starts the server again first.
  | { kind: 'install' }
  | { kind: 'remember_dismissed'; version: string }
  | { kind: 'log'; text: string };

export const INITIAL_UPDATE_STATE: UpdateState = {
  version: null,
  notes: null,
  phase: 'idle',
  percent: null,
  error: null,
  held: false,
  downloaded: false,
  busy: false,
  download: null,
  hidden: false,
  started: false,
};

export interface Step {
  state: UpdateState;
  effects: UpdateEffect[];
}

// Notes that only repeat the product and version say nothing.
export function release_notes(update: FoundUpdate): string | null {
  const body = update.body?.trim() ?? '';
  return body === '' || update.body === `Quillmate ${update.version}` ? null : (update.body ?? null);
}

const check = (state: UpdateState, mode: CheckMode): Step => ({
  state: { ...state, busy: true, ...(mode === 'manual' ? { phase: 'checking' as const, error: null, hidden: false } : {}) },
  effects: [{ kind: 'check', mode }],
});

const start_download = (state: UpdateState, visible: boolean, then_install: boolean): Step => ({
  state: { ...state, busy: true, phase: visible ? 'downloading' : state.phase, percent: null, download: { visible, then_install, total: null, received: 0 } },
  effects: [{ kind: 'download' }],
});

const install = (state: UpdateState): Step => ({ state: { ...state, busy: true, phase: 'installing', hidden: false }, effects: [{ kind: 'install' }] });

function checked(state: UpdateState, event: Extract<UpdateEvent, { kind: 'checked' }>): Step {
  const effects: UpdateEffect[] = [{ kind: 'store_last_check', at: event.at, latest: event.update?.version ?? null }, { kind: 'announce_checked' }];
  // The shell replaces the update it held with the new answer; a download of the old one is gone.
  const base: UpdateState = { ...state, busy: false, downloaded: false, held: event.update !== null, error: null, percent: null };
  const { update, mode } = event;
  if (!update) return { state: { ...base, version: null, notes: null, phase: mode === 'manual' ? 'current' : 'idle' }, effects };
  const found: UpdateState = { ...base, version: update.version, notes: release_notes(update), phase: 'idle' };
  if (event.auto) {
    const next = start_download(found, mode === 'startup', mode === 'startup');
    return { state: next.state, effects: [...effects, ...next.effects] };
  }
  if (mode !== 'manual' && event.dismissed === update.version)
    return { state: { ...base, held: false, version: null, notes: null, phase: 'idle' }, effects: [...effects, { kind: 'close_handle' }] };
  return { state: found, effects };
}

function later(state: UpdateState): Step {
  if (state.phase === 'downloading' || state.phase === 'installing') return { state, effects: [] };
  if (state.phase === 'ready') return { state: { ...state, hidden: true }, effects: [] };
  const effects: UpdateEffect[] = [];
  if (state.version) effects.push({ kind: 'remember_dismissed', version: state.version });
  if (state.held) effects.push({ kind: 'close_handle' });
  return { state: { ...state, version: null, notes: null, held: false, downloaded: false, phase: 'idle', error: null, download: null }, effects };
}

export function update_step(state: UpdateState, event: UpdateEvent): Step {
  const none: Step = { state, effects: [] };
  switch (event.kind) {
    case 'start':
      return state.started ? none : { state: { ...check(state, 'startup').state, started: true }, effects: [{ kind: 'every', ms: PERIODIC_CHECK_MS }, { kind: 'check', mode: 'startup' }] };
    case 'tick':
      return state.busy || state.downloaded ? none : check(state, 'periodic');
    case 'manual':
      return state.busy ? none : check(state, 'manual');
    case 'checked':
      return checked(state, event);
    case 'check_failed':
      if (event.mode === 'manual') return { state: { ...state, busy: false, phase: 'error', error: event.error }, effects: [] };
      return { state: { ...state, busy: false }, effects: [{ kind: 'log', text: "No s'han pogut comprovar les actualitzacions" }] };
    case 'progress': {
      const download = state.download;
      if (!download) return none;
      if (event.event === 'Started') return { state: { ...state, download: { ...download, total: event.contentLength ?? null } }, effects: [] };
      if (event.event === 'Finished') return none;
      const received = download.received + event.chunkLength;
      const percent = download.visible && download.total ? Math.min(100, Math.round((received / download.total) * 100)) : state.percent;
      return { state: { ...state, percent, download: { ...download, received } }, effects: [] };
    }
    case 'downloaded': {
      const then_install = state.download?.then_install ?? false;
      const done: UpdateState = { ...state, downloaded: true, download: null };
      return then_install ? install(done) : { state: { ...done, busy: false, phase: 'ready' }, effects: [] };
    }
    case 'download_failed':
    case 'install_failed':
      return { state: { ...state, busy: false, download: null, phase: 'error', error: event.error }, effects: [] };
    case 'install':
      if (state.busy || !state.held) return none;
      return state.downloaded ? install(state) : start_download(state, true, true);
    case 'later':
      return later(state);
  }
}

// The one notice is up while a version is known or a check's outcome is worth telling.
export function notice_visible(state: UpdateState): boolean {
  if (state.hidden) return false;
  return state.version !== null || state.phase === 'checking' || state.phase === 'current' || state.phase === 'error';
}
