import { STORAGE_KEYS } from '../platform/backend_state';
import { shell } from '../platform/desktop_shell';
import { start_local_backend } from '../platform/local_backend';
import { install_window_open } from './window_open';

// Left behind by older desktop versions, which let the user pick local or cloud at start.
const OBSOLETE_CONNECTION_MODE = 'connectionMode';

// What the desktop shell needs before the application draws; nothing outside it.
export async function desktop_setup(): Promise<void> {
  const bridge = shell();
  if (!bridge) return;
  install_window_open(window);
  const storage = window.localStorage;
  // A "cloud" session token would otherwise be sent to the local backend.
  if (storage.getItem(OBSOLETE_CONNECTION_MODE) === 'cloud') storage.removeItem(STORAGE_KEYS.token);
  storage.removeItem(OBSOLETE_CONNECTION_MODE);
  await start_local_backend({ storage, shell: bridge });
}
