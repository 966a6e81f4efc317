import type { QueryClient } from '@tanstack/react-query';
import { createContext, useContext, useEffect, useState, useSyncExternalStore, type ReactNode } from 'react';
import { auth } from '../endpoints/auth';
import { STORAGE_KEYS } from '../platform/backend_state';
import { desktop_resume } from './desktop_resume';
import { create_session, type Session, type SessionState } from './session_core';
import { clear_user_scope } from './user_scope';

export const SESSION_CHANGED = 'quillmate:session-changed';

const SessionContext = createContext<Session | null>(null);

function browser_session(query_client: QueryClient): Session {
  return create_session({
    storage: window.localStorage,
    clear_user_scope: () =>
      clear_user_scope({ local: window.localStorage, session: window.sessionStorage, clear_query_cache: () => query_client.clear() }),
    login: auth.login,
    me: auth.me,
    provider_sign_in: auth.oauth_sign_in,
    mark_onboarded: auth.mark_onboarded,
    resume: (cloud_token) => desktop_resume(fetch, window.localStorage, cloud_token),
    sleep: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
    session_changed: () => window.dispatchEvent(new Event(SESSION_CHANGED)),
    reload_start_page: () => window.location.assign('/'),
  });
}

export function SessionProvider({ query_client, children }: { query_client: QueryClient; children: ReactNode }) {
  const [session] = useState(() => browser_session(query_client));

  useEffect(() => {
    void session.start();
    const expired = (event: Event) => {
      const reason = (event as CustomEvent<{ reason?: string } | null>).detail?.reason === 'cloud' ? 'cloud' : null;
      session.session_expired(reason);
    };
    const other_tab = (event: StorageEvent) => {
      if (event.storageArea === window.localStorage && event.key === STORAGE_KEYS.token) void session.other_tab_token(event.newValue);
    };
    window.addEventListener('qm:session-expired', expired);
    window.addEventListener('storage', other_tab);
    return () => {
      window.removeEventListener('qm:session-expired', expired);
      window.removeEventListener('storage', other_tab);
    };
  }, [session]);

  return <SessionContext value={session}>{children}</SessionContext>;
}

export function useSessionStore(): Session {
  const session = useContext(SessionContext);
  if (!session) throw new Error('useSession outside SessionProvider');
  return session;
}

export function useSession(): SessionState & { store: Session } {
  const store = useSessionStore();
  const state = useSyncExternalStore(store.subscribe, store.get);
  return { ...state, store };
}
