import { shell } from '../platform/desktop_shell';
import { start_local_backend } from '../platform/local_backend';
import { every } from '../platform/timers';
import { create_update_driver, type UpdateDriver } from './update_driver';
import { CHECK_UPDATE_EVENT } from './update_storage';

let driver: UpdateDriver | null = null;

// The page's one update driver; none outside the desktop shell.
export function desktop_updates(): UpdateDriver | null {
  const bridge = shell();
  if (!bridge) return null;
  if (!driver) {
    driver = create_update_driver({
      shell: bridge,
      local: window.localStorage,
      session: window.sessionStorage,
      every,
      now: () => new Date(),
      announce: (event) => window.dispatchEvent(new Event(event)),
      start_backend: () => start_local_backend({ storage: window.localStorage, shell: bridge }),
    });
    const current = driver;
    window.addEventListener(CHECK_UPDATE_EVENT, () => current.dispatch({ kind: 'manual' }));
  }
  return driver;
}
