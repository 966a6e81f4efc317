import type { KeyValueStorage } from '../platform/backend_state';

export const AUTO_UPDATE_KEY = 'desktopAutoUpdate';
export const LAST_CHECK_KEY = 'desktopUpdateLastCheck';
export const DISMISSED_KEY = 'desktopUpdateDismissed';

// Window events: a request for a manual check, and news that a check finished.
export const CHECK_UPDATE_EVENT = 'quillmate:check-update';
export const UPDATE_CHECKED_EVENT = 'quillmate:update-checked';

export interface LastCheck {
  at: string;
  latest: string | null;
}

export const auto_update_on = (local: KeyValueStorage) => local.getItem(AUTO_UPDATE_KEY) === '1';

export const set_auto_update = (local: KeyValueStorage, on: boolean) => local.setItem(AUTO_UPDATE_KEY, on ? '1' : '0');

// A record that cannot be read counts as no check yet.
export function read_last_check(local: KeyValueStorage): LastCheck | null {
  try {
    const value: unknown = JSON.parse(local.getItem(LAST_CHECK_KEY) ?? 'null');
    if (typeof value !== 'object' || value === null) return null;
    const { at, latest } = value as Record<string, unknown>;
    if (typeof at !== 'string' || (latest !== null && typeof latest !== 'string')) return null;
    return { at, latest };
  } catch {
    return null;
  }
}
