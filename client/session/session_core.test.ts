import { describe, expect, it, vi } from 'vitest';
import type { SignInAnswer, User } from '../endpoints/auth';
import { ApiError } from '../platform/api_error';
import { memory_storage } from '../platform/testing/memory_storage';
import { create_session, type SessionDeps } from './session_core';

const ann: User = {
  id: '1',
  username: 'ann',
  displayName: 'Ann',
  email: 'ann@example.org',
  emailVerified: true,
  isSystemAdmin: false,
  onboardingPending: false,
  language: 'en',
  hasPassword: true,
  hasAvatar: false,
};
const bob: User = { ...ann, id: '2', username: 'bob', displayName: 'Bob' };
const network = () => new ApiError(0, 'down', 'network');
const refused = () => new ApiError(401, 'expired');

function setup(stored: Record<string, string>, overrides: Partial<SessionDeps> = {}) {
  const storage = memory_storage(stored);
  const deps: SessionDeps = {
    storage,
    clear_user_scope: vi.fn(() => storage.removeItem('qmRecentGames')),
    login: vi.fn(async (): Promise<SignInAnswer> => ({ token: 'fresh', user: ann })),
    me: vi.fn(async () => ann),
    provider_sign_in: vi.fn(async (): Promise<SignInAnswer> => ({ token: 'fresh', user: ann })),
    mark_onboarded: vi.fn(async () => ({})),
    resume: vi.fn(async (): Promise<SignInAnswer> => ({ token: 'resumed', user: ann })),
    sleep: vi.fn(async () => {}),
    session_changed: vi.fn(),
    reload_start_page: vi.fn(),
    ...overrides,
  };
  return { session: create_session(deps), deps, storage };
}

describe('start-up recovery', () => {
  it('signs in from the stored token', async () => {
    const { session } = setup({ token: 't' });
    await session.start();
    expect(session.get()).toMatchObject({ user: ann, loading: false });
  });

  it('without a token ends loading at once, signed out', async () => {
    const { session, deps } = setup({});
    await session.start();
    expect(session.get()).toMatchObject({ user: null, loading: false });
    expect(deps.me).not.toHaveBeenCalled();
  });

  it('an expired local token is replaced through the cloud session', async () => {
    const { session, storage, deps } = setup({ token: 'old', cloudToken: 'c' }, { me: vi.fn(async () => Promise.reject(refused())) });
    await session.start();
    expect(deps.resume).toHaveBeenCalledWith('c');
    expect(storage.getItem('token')).toBe('resumed');
    expect(session.get()).toMatchObject({ user: ann, token: 'resumed', loading: false });
  });

  it('a refused token without a resume signs out locally', async () => {
    const { session, storage, deps } = setup(
      { token: 'old', cloudToken: 'c', qmRecentGames: '[1]' },
      { me: vi.fn(async () => Promise.reject(refused())), resume: vi.fn(async () => Promise.reject(refused())) },
    );
    await session.start();
    expect(storage.dump()).toEqual({ cloudToken: 'c' });
    expect(session.get()).toMatchObject({ user: null, token: null, loading: false });
    expect(deps.session_changed).toHaveBeenCalledOnce();
  });

  it('gives an unreachable server nine tries with growing waits, then signs out', async () => {
    const { session, deps, storage } = setup({ token: 't' }, { me: vi.fn(async () => Promise.reject(network())) });
    await session.start();
    expect(deps.me).toHaveBeenCalledTimes(9);
    expect(vi.mocked(deps.sleep).mock.calls.map(([ms]) => ms)).toEqual([500, 1000, 2000, 4000, 4000, 4000, 4000, 4000]);
    expect(deps.resume).not.toHaveBeenCalled();
    expect(storage.getItem('token')).toBeNull();
  });

  it('a server that comes back during the waits keeps the user', async () => {
    const me = vi.fn<() => Promise<User>>().mockRejectedValueOnce(network()).mockRejectedValueOnce(network()).mockResolvedValue(ann);
    const { session } = setup({ token: 't' }, { me });
    await session.start();
    expect(session.get().user).toEqual(ann);
  });
});

describe('sign-in and sign-out', () => {
  it('clears the previous user\'s keys before sending, even when the sign-in fails', async () => {
    const { session, storage } = setup({ qmRecentGames: '[3]' }, { login: vi.fn(async () => Promise.reject(refused())) });
    await expect(session.login('ann', 'pw')).rejects.toThrow('expired');
    expect(storage.getItem('qmRecentGames')).toBeNull();
  });

  it.each([
    ['browser', {}, { login: 'ann', username: 'ann', password: 'pw' }, 'fresh', null],
    [
      'desktop with a chosen cloud',
      { localApiBase: 'http://127.0.0.1:4100', serverUrl: 'https://cloud.example', cloudToken: 'old' },
      { login: 'ann', username: 'ann', password: 'pw', cloudUrl: 'https://cloud.example' },
      'fresh',
      null,
    ],
    ['desktop on the default cloud', { localApiBase: 'http://127.0.0.1:4100', cloudToken: 'old' }, { login: 'ann', username: 'ann', password: 'pw' }, 'fresh', null],
  ])('%s: sends %j and keeps the cloud token as the answer says', async (_, stored, body, token, cloud_token) => {
    const { session, deps, storage } = setup(stored);
    await session.login('ann', 'pw');
    expect(deps.login).toHaveBeenCalledWith(body);
    expect(storage.getItem('token')).toBe(token);
    expect(storage.getItem('cloudToken')).toBe(cloud_token);
    expect(deps.session_changed).toHaveBeenCalledOnce();
  });

  it('stores the cloud token of the answer', async () => {
    const { session, storage } = setup(
      { localApiBase: 'http://127.0.0.1:4100', serverUrl: 'https://cloud.example' },
      { login: vi.fn(async () => ({ token: 'l', user: ann, cloudToken: 'c2' })) },
    );
    await session.login('ann', 'pw');
    expect(storage.getItem('cloudToken')).toBe('c2');
  });

  it('logout removes both tokens and the user-scoped keys', async () => {
    const { session, storage } = setup({ token: 't', cloudToken: 'c', qmRecentGames: '[]', localApiBase: 'x' });
    await session.start();
    session.logout();
    expect(storage.dump()).toEqual({ localApiBase: 'x' });
    expect(session.get().user).toBeNull();
  });

  it('login with a cloud token keeps it and signs in with the resumed local session', async () => {
    const { session, storage } = setup({});
    await session.login_with_cloud_token('c9');
    expect(storage.getItem('cloudToken')).toBe('c9');
    expect(session.get()).toMatchObject({ token: 'resumed', user: ann });
  });
});

describe('renewing an expired session', () => {
  it('signs in again as the same user and closes the dialog without clearing anything', async () => {
    const { session, deps, storage } = setup({ token: 't', qmRecentGames: '[1]' });
    await session.start();
    session.session_expired(null);
    expect(session.get().expired).toEqual({ reason: null });
    await session.renew('pw');
    expect(deps.login).toHaveBeenCalledWith({ login: 'ann', username: 'ann', password: 'pw' });
    expect(storage.getItem('qmRecentGames')).toBe('[1]');
    expect(session.get()).toMatchObject({ token: 'fresh', expired: null });
    expect(deps.session_changed).not.toHaveBeenCalled();
  });

  it('refuses an answer for another account', async () => {
    const { session, storage } = setup({ token: 't' }, { provider_sign_in: vi.fn(async () => ({ token: 'b', user: bob })) });
    await session.start();
    await expect(session.renew_with_provider('google', { idToken: 'x', nonce: 'n' })).rejects.toMatchObject({ code: 'other_user' });
    expect(storage.getItem('token')).toBe('t');
  });

  it('the expiry event means nothing while signed out', () => {
    const { session } = setup({});
    session.session_expired('cloud');
    expect(session.get().expired).toBeNull();
  });
});

describe('another tab changes the token', () => {
  it.each([
    ['removed: signs out here without reloading', { token: 't' }, null, ann, { user: null, token: null }, false],
    ['same user: adopted silently', { token: 't' }, 'u2', ann, { user: ann, token: 'u2' }, false],
    ['other user: reloads the start page', { token: 't' }, 'u3', bob, { user: ann, token: 't' }, true],
  ])('%s', async (_, stored, new_token, answered, expected, reloads) => {
    const { session, deps } = setup(stored);
    await session.start();
    vi.mocked(deps.me).mockResolvedValue(answered);
    await session.other_tab_token(new_token);
    expect(session.get()).toMatchObject(expected);
    expect(vi.mocked(deps.reload_start_page).mock.calls.length > 0).toBe(reloads);
  });

  it('adopts a token when nobody was signed in here', async () => {
    const { session } = setup({});
    await session.start();
    await session.other_tab_token('n');
    expect(session.get()).toMatchObject({ user: ann, token: 'n' });
  });

  it('only the answer to the newest change counts', async () => {
    const { session, deps } = setup({});
    await session.start();
    let answer_first!: (user: User) => void;
    vi.mocked(deps.me)
      .mockImplementationOnce(() => new Promise((resolve) => (answer_first = resolve)))
      .mockResolvedValueOnce(bob);
    const first = session.other_tab_token('a');
    await session.other_tab_token('b');
    answer_first(ann);
    await first;
    expect(session.get()).toMatchObject({ user: bob, token: 'b' });
  });
});
