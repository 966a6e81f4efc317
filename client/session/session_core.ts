import type { ProviderCredential, SignInAnswer, SignInRequest, User } from '../endpoints/auth';
import { ApiError } from '../platform/api_error';
import { STORAGE_KEYS, type KeyValueStorage } from '../platform/backend_state';
import { RECOVERY_ATTEMPTS, recovery_delay } from './recovery_delay';

export interface SessionDeps {
  storage: KeyValueStorage;
  clear_user_scope: () => void;
  login: (body: SignInRequest) => Promise<SignInAnswer>;
  me: () => Promise<User>;
  provider_sign_in: (provider: string, credential: ProviderCredential) => Promise<SignInAnswer>;
  mark_onboarded: () => Promise<unknown>;
  // POST {localApiBase}/api/auth/resume; raises ApiError.
  resume: (cloud_token: string) => Promise<SignInAnswer>;
  sleep: (ms: number) => Promise<void>;
  session_changed: () => void;
  reload_start_page: () => void;
}

export interface SessionState {
  user: User | null;
  token: string | null;
  loading: boolean;
  // The re-authentication dialog, open while set.
  expired: { reason: 'cloud' | null } | null;
}

const is_auth_refusal = (error: unknown) => error instanceof ApiError && (error.status === 401 || error.status === 403);

export function create_session(deps: SessionDeps) {
  const { storage } = deps;
  let state: SessionState = { user: null, token: storage.getItem(STORAGE_KEYS.token), loading: true, expired: null };
  const listeners = new Set<() => void>();
  let token_change = 0;
  let started: Promise<void> | null = null;

  function set(patch: Partial<SessionState>): void {
    state = { ...state, ...patch };
    for (const listener of [...listeners]) listener();
  }

  function signed_in(answer: SignInAnswer): void {
    storage.setItem(STORAGE_KEYS.token, answer.token);
    set({ token: answer.token, user: answer.user, expired: null });
    deps.session_changed();
  }

  function forget_user(): void {
    storage.removeItem(STORAGE_KEYS.token);
    deps.clear_user_scope();
    set({ user: null, token: null, expired: null });
    deps.session_changed();
  }

  async function password_sign_in(name: string, password: string): Promise<SignInAnswer> {
    const body: SignInRequest = { login: name, username: name, password };
    const local_base = storage.getItem(STORAGE_KEYS.local_api_base);
    const server_url = storage.getItem(STORAGE_KEYS.server_url);
    if (local_base && server_url) body.cloudUrl = server_url;
    const answer = await deps.login(body);
    if (answer.cloudToken) storage.setItem(STORAGE_KEYS.cloud_token, answer.cloudToken);
    else if (body.cloudUrl !== undefined || local_base) storage.removeItem(STORAGE_KEYS.cloud_token);
    return answer;
  }

  async function resume(): Promise<SignInAnswer> {
    const cloud_token = storage.getItem(STORAGE_KEYS.cloud_token);
    if (!cloud_token) throw new ApiError(401, 'no cloud session');
    return deps.resume(cloud_token);
  }

  async function recover(): Promise<void> {
    for (let attempt = 0; attempt < RECOVERY_ATTEMPTS; attempt++) {
      try {
        const user = await deps.me();
        set({ user });
        return;
      } catch (error) {
        if (is_auth_refusal(error)) break;
        if (attempt === RECOVERY_ATTEMPTS - 1) return forget_user();
        await deps.sleep(recovery_delay(attempt));
      }
    }
    try {
      const answer = await resume();
      storage.setItem(STORAGE_KEYS.token, answer.token);
      set({ token: answer.token, user: answer.user });
    } catch {
      forget_user();
    }
  }

  async function renewed(answer: SignInAnswer): Promise<void> {
    if (state.user && answer.user.id !== state.user.id) throw new ApiError(409, 'other_user', 'other_user');
    storage.setItem(STORAGE_KEYS.token, answer.token);
    set({ token: answer.token, user: answer.user, expired: null });
  }

  return {
    get: () => state,
    subscribe(listener: () => void): () => void {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },

    // Runs once however often it is asked.
    start(): Promise<void> {
      started ??= (async () => {
        if (state.token) await recover();
        set({ loading: false });
      })();
      return started;
    },

    async login(name: string, password: string): Promise<void> {
      deps.clear_user_scope();
      signed_in(await password_sign_in(name, password));
    },

    async login_with_provider(provider: string, credential: ProviderCredential): Promise<void> {
      const answer = await deps.provider_sign_in(provider, credential);
      deps.clear_user_scope();
      signed_in(answer);
    },

    async login_with_cloud_token(cloud_token: string): Promise<void> {
      const answer = await deps.resume(cloud_token);
      storage.setItem(STORAGE_KEYS.cloud_token, cloud_token);
      deps.clear_user_scope();
      signed_in(answer);
    },

    // Signs in again without leaving the screen; a different account is refused.
    async renew(password: string): Promise<void> {
      if (!state.user) throw new ApiError(401, 'other_user', 'other_user');
      await renewed(await password_sign_in(state.user.username, password));
    },

    async renew_with_provider(provider: string, credential: ProviderCredential): Promise<void> {
      await renewed(await deps.provider_sign_in(provider, credential));
    },

    logout(): void {
      storage.removeItem(STORAGE_KEYS.cloud_token);
      forget_user();
    },

    async mark_onboarded(): Promise<void> {
      await deps.mark_onboarded();
      if (state.user) set({ user: { ...state.user, onboardingPending: false } });
    },

    patch_user(fields: Partial<User>): void {
      if (!state.user) return;
      set({ user: { ...state.user, ...fields } });
      deps.session_changed();
    },

    session_expired(reason: 'cloud' | null): void {
      if (state.user) set({ expired: { reason } });
    },

    close_expired(): void {
      set({ expired: null });
    },

    // Another tab changed the stored token; only the answer to the newest change counts.
    async other_tab_token(new_token: string | null): Promise<void> {
      const change = ++token_change;
      if (new_token === state.token) return;
      if (new_token === null) {
        deps.clear_user_scope();
        set({ user: null, token: null, expired: null });
        return;
      }
      const before = state.user;
      let user: User;
      try {
        user = await deps.me();
      } catch {
        return;
      }
      if (change !== token_change) return;
      if (before && user.id !== before.id) {
        deps.clear_user_scope();
        deps.reload_start_page();
        return;
      }
      set({ token: new_token, user });
    },
  };
}

export type Session = ReturnType<typeof create_session>;
