import { STORAGE_KEYS, type KeyValueStorage } from './backend_state';
import type { ShellBridge } from './desktop_shell';

// Asks the desktop shell for the local backend. Whatever happens, the page goes on: after a
// failure `default_base` is the cloud until the next successful start.
export async function start_local_backend(deps: { storage: KeyValueStorage; shell: Pick<ShellBridge, 'invoke'> }): Promise<string | null> {
  const { storage, shell } = deps;
  try {
    const base = await shell.invoke('ensure_local_backend');
    if (typeof base !== 'string' || base === '') throw new Error(`ensure_local_backend answered ${JSON.stringify(base)}`);
    storage.setItem(STORAGE_KEYS.local_api_base, base);
    storage.removeItem(STORAGE_KEYS.local_backend_failed);
    return base;
  } catch (error) {
    console.error("No s'ha pogut arrencar el backend local:", error);
    // The token belonged to the local server. After an earlier failure it is a cloud sign-in: keep it.
    if (storage.getItem(STORAGE_KEYS.local_backend_failed) !== '1') storage.removeItem(STORAGE_KEYS.token);
    storage.setItem(STORAGE_KEYS.local_backend_failed, '1');
    return null;
  }
}
