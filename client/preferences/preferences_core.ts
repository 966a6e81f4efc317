import { STORAGE_KEYS, type KeyValueStorage } from '../platform/backend_state';
import { token_user_id } from '../platform/token_claims';
import { default_preferences, type Preferences } from './preferences';
import { validate_preferences } from './validate_preferences';

export const PREFS_KEY = 'ee_prefs';
export const UNSYNCED_KEY = 'ee_prefs_unsynced';

export interface PreferencesDeps {
  storage: KeyValueStorage;
  interface_language: () => string;
  fetch_server: () => Promise<unknown>;
  // The cloud copy on the desktop with a cloud session, else null; failures give null.
  fetch_cloud: () => Promise<unknown>;
  save_server: (prefs: Preferences) => Promise<unknown>;
  // The cloud copy on the desktop with a cloud session; does nothing elsewhere.
  save_cloud: (prefs: Preferences) => Promise<unknown>;
}

function read_json(storage: KeyValueStorage, key: string): unknown {
  try {
    return JSON.parse(storage.getItem(key) ?? 'null');
  } catch {
    return null;
  }
}

const is_filled_object = (value: unknown) =>
  typeof value === 'object' && value !== null && !Array.isArray(value) && Object.keys(value).length > 0;

export function create_preferences(deps: PreferencesDeps) {
  const { storage } = deps;
  const token = () => storage.getItem(STORAGE_KEYS.token);
  const defaults = () => default_preferences({ has_token: token() !== null, interface_language: deps.interface_language() });
  let prefs = validate_preferences(defaults(), read_json(storage, PREFS_KEY));
  let loaded = false;
  let load_number = 0;
  const listeners = new Set<() => void>();

  function set(next: Preferences): void {
    prefs = next;
    storage.setItem(PREFS_KEY, JSON.stringify(next));
    for (const listener of [...listeners]) listener();
  }

  // A saved-later copy only ever belongs to the user who made it.
  function unsynced_for(current_token: string | null): unknown {
    const stored = read_json(storage, UNSYNCED_KEY) as { uid?: unknown; prefs?: unknown } | null;
    const uid = current_token === null ? null : token_user_id(current_token);
    return uid !== null && stored?.uid === uid ? stored.prefs : null;
  }

  async function load(base: Preferences = prefs): Promise<void> {
    const number = ++load_number;
    const started_with = token();
    const [server, cloud] = await Promise.all([deps.fetch_server().catch(() => null), deps.fetch_cloud().catch(() => null)]);
    if (number !== load_number || token() !== started_with) return;
    let next = validate_preferences(base, server);
    if (is_filled_object(cloud)) next = validate_preferences(next, cloud);
    next = validate_preferences(next, unsynced_for(started_with));
    loaded = true;
    set(next);
  }

  return {
    get: () => prefs,
    subscribe(listener: () => void): () => void {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
    load,

    async session_changed(): Promise<void> {
      loaded = false;
      if (token() === null) {
        load_number++;
        set(defaults());
        return;
      }
      await load(defaults());
    },

    // Every change is kept locally at once; the server gets the whole record once the first load is in.
    async change(patch: Partial<Preferences>): Promise<void> {
      set(validate_preferences(prefs, { ...prefs, ...patch }));
      const current_token = token();
      if (current_token === null || !loaded) return;
      const uid = token_user_id(current_token);
      const saved = prefs;
      try {
        await deps.save_server(saved);
      } catch {
        storage.setItem(UNSYNCED_KEY, JSON.stringify({ uid, prefs: saved }));
        return;
      }
      if (unsynced_for(current_token) !== null) storage.removeItem(UNSYNCED_KEY);
      await deps.save_cloud(saved).catch(() => {});
    },
  };
}

export type PreferencesStore = ReturnType<typeof create_preferences>;
