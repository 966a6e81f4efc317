import { createContext, useContext, useEffect, useState, useSyncExternalStore, type ReactNode } from 'react';
import { auth } from '../endpoints/auth';
import i18n, { switch_language } from '../i18n/i18n';
import { apply_theme } from '../page/apply_theme';
import { set_text_correction } from '../page/text_correction';
import { read_backend_state } from '../platform/backend_state';
import { environment } from '../platform/environment';
import { SESSION_CHANGED } from '../session/session_context';
import type { Preferences } from './preferences';
import { create_preferences, type PreferencesStore } from './preferences_core';

const PREFS_REFRESH = 'quillmate:prefs-refresh';
const CLOUD_TIMEOUT_MS = 5_000;
const FOCUS_RELOAD_MS = 60_000;

const PreferencesContext = createContext<PreferencesStore | null>(null);

// The desktop also keeps a copy in the cloud account, reached directly with the cloud session.
function cloud_copy(method: 'GET' | 'PATCH', prefs?: Preferences): Promise<unknown> {
  const { cloud_base, cloud_token } = read_backend_state(window.localStorage, environment);
  if (!environment.in_desktop_shell || !cloud_token || !cloud_base) return Promise.resolve(null);
  return fetch(`${cloud_base}/api/auth/preferences`, {
    method,
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${cloud_token}` },
    body: prefs === undefined ? undefined : JSON.stringify(prefs),
    signal: method === 'GET' ? AbortSignal.timeout(CLOUD_TIMEOUT_MS) : undefined,
  }).then((response) => (response.ok ? response.json() : null));
}

function browser_preferences(): PreferencesStore {
  return create_preferences({
    storage: window.localStorage,
    interface_language: () => i18n.language,
    fetch_server: auth.preferences,
    fetch_cloud: () => cloud_copy('GET'),
    save_server: auth.save_preferences,
    save_cloud: (prefs) => cloud_copy('PATCH', prefs),
  });
}

// Language, theme, palette and text correction follow the record as it changes.
function useAppliedPreferences(prefs: Preferences): void {
  useEffect(() => {
    if (prefs.language !== i18n.language) void switch_language(prefs.language);
  }, [prefs.language]);
  useEffect(() => apply_theme({ theme: prefs.theme, colorPalette: prefs.colorPalette }), [prefs.theme, prefs.colorPalette]);
  useEffect(() => set_text_correction(prefs.textAutocorrect), [prefs.textAutocorrect]);
}

export function PreferencesProvider({ children }: { children: ReactNode }) {
  const [store] = useState(browser_preferences);
  const prefs = useSyncExternalStore(store.subscribe, store.get);
  useAppliedPreferences(prefs);

  useEffect(() => {
    if (window.localStorage.getItem('token')) void store.load();
    const session_changed = () => void store.session_changed();
    const refresh = () => void store.load();
    let last_focus_load = Date.now();
    const focus = () => {
      if (Date.now() - last_focus_load < FOCUS_RELOAD_MS || !window.localStorage.getItem('token')) return;
      last_focus_load = Date.now();
      void store.load();
    };
    window.addEventListener(SESSION_CHANGED, session_changed);
    window.addEventListener(PREFS_REFRESH, refresh);
    if (environment.in_desktop_shell) window.addEventListener('focus', focus);
    return () => {
      window.removeEventListener(SESSION_CHANGED, session_changed);
      window.removeEventListener(PREFS_REFRESH, refresh);
      window.removeEventListener('focus', focus);
    };
  }, [store]);

  return <PreferencesContext value={store}>{children}</PreferencesContext>;
}

export function usePreferences(): [Preferences, (patch: Partial<Preferences>) => void] {
  const store = useContext(PreferencesContext);
  if (!store) throw new Error('usePreferences outside PreferencesProvider');
  const prefs = useSyncExternalStore(store.subscribe, store.get);
  return [prefs, (patch) => void store.change(patch)];
}
