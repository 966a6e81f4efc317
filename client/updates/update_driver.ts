import type { KeyValueStorage } from '../platform/backend_state';
import type { ShellBridge } from '../platform/desktop_shell';
import type { Every } from '../platform/timers';
import { INITIAL_UPDATE_STATE, update_step, type FoundUpdate, type UpdateEffect, type UpdateEvent, type UpdateState } from './update_machine';
import { auto_update_on, DISMISSED_KEY, LAST_CHECK_KEY, UPDATE_CHECKED_EVENT } from './update_storage';

export interface UpdateDriverDeps {
  shell: ShellBridge;
  local: KeyValueStorage;
  session: KeyValueStorage;
  every: Every;
  now: () => Date;
  announce: (event: string) => void;
  // Starts the local server again after a failed installation.
  start_backend: () => Promise<unknown>;
}

const message = (error: unknown) => (error instanceof Error ? error.message : String(error));

// Runs the machine's effects against the shell's updater commands.
export function create_update_driver(deps: UpdateDriverDeps) {
  const { shell, local, session } = deps;
  let state = INITIAL_UPDATE_STATE;
  const listeners = new Set<() => void>();

  function dispatch(event: UpdateEvent): void {
    const step = update_step(state, event);
    state = step.state;
    for (const listener of [...listeners]) listener();
    for (const effect of step.effects) run(effect);
  }

  async function check(mode: 'startup' | 'periodic' | 'manual') {
    try {
      const update = (await shell.invoke('check_update')) as FoundUpdate | null;
      dispatch({ kind: 'checked', mode, update: update ?? null, auto: auto_update_on(local), dismissed: session.getItem(DISMISSED_KEY), at: deps.now().toISOString() });
    } catch (error) {
      dispatch({ kind: 'check_failed', mode, error: message(error) });
    }
  }

  async function download() {
    const stop = shell.listen('update-progress', (payload) => dispatch({ kind: 'progress', ...(payload as object) } as UpdateEvent));
    try {
      await shell.invoke('download_update');
      dispatch({ kind: 'downloaded' });
    } catch (error) {
      dispatch({ kind: 'download_failed', error: message(error) });
    } finally {
      stop();
    }
  }

  async function install() {
    // No file of the local server may be in use while it is replaced.
    await shell.invoke('stop_local_backend').catch(() => undefined);
    try {
      await shell.invoke('install_update');
    } catch (error) {
      await deps.start_backend().catch(() => undefined);
      return dispatch({ kind: 'install_failed', error: message(error) });
    }
    await shell.invoke('restart_app').catch((error: unknown) => dispatch({ kind: 'install_failed', error: message(error) }));
  }

  function run(effect: UpdateEffect): void {
    switch (effect.kind) {
      case 'every':
        deps.every(effect.ms, () => dispatch({ kind: 'tick' }));
        return;
      case 'check':
        return void check(effect.mode);
      case 'store_last_check':
        return local.setItem(LAST_CHECK_KEY, JSON.stringify({ at: effect.at, latest: effect.latest }));
      case 'announce_checked':
        return deps.announce(UPDATE_CHECKED_EVENT);
      case 'close_handle':
        return void shell.invoke('close_update').catch((error: unknown) => console.error(error));
      case 'download':
        return void download();
      case 'install':
        return void install();
      case 'remember_dismissed':
        return session.setItem(DISMISSED_KEY, effect.version);
      case 'log':
        return console.warn(effect.text);
    }
  }

  return {
    dispatch,
    get: (): UpdateState => state,
    subscribe(listener: () => void): () => void {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
  };
}

export type UpdateDriver = ReturnType<typeof create_update_driver>;
