import { describe, expect, it, vi } from 'vitest';
import { create_cloud_token_refresh } from './cloud_token_refresh';
import { memory_storage } from './testing/memory_storage';
import { token_with } from './testing/tokens';

const NOW_S = 1_700_000_000;
const DAY = 86_400;


describe('refresh_cloud_token', () => {
  function setup(stored: Record<string, string>, respond: () => Promise<Response>) {
    const storage = memory_storage(stored);
    const fetch = vi.fn(respond);
    const refresh_cloud_token = create_cloud_token_refresh({
      fetch,
      storage,
      environment: { in_desktop_shell: true, default_cloud_url: 'https://cloud.example' },
      now: () => NOW_S * 1000,
    });
    return { refresh_cloud_token, fetch, storage };
  }

  const old_token = token_with({ iat: NOW_S - DAY });
  const young_token = token_with({ iat: NOW_S - DAY + 1 });
  const new_token = token_with({ iat: NOW_S });
  const renewed = async () => Response.json({ token: new_token });

  it.each([
    ['renews an old token', { localApiBase: 'L', cloudToken: old_token }, renewed, new_token, true],
    ['renews a token whose age is unreadable', { localApiBase: 'L', cloudToken: 'opaque' }, renewed, new_token, true],
    ['keeps a young token', { localApiBase: 'L', cloudToken: young_token }, renewed, young_token, false],
    ['does nothing without a local backend', { cloudToken: old_token }, renewed, old_token, false],
    ['drops a refused token (401)', { localApiBase: 'L', cloudToken: old_token }, async () => new Response('', { status: 401 }), null, true],
    ['drops a refused token (403)', { localApiBase: 'L', cloudToken: old_token }, async () => new Response('', { status: 403 }), null, true],
    ['ignores a server error', { localApiBase: 'L', cloudToken: old_token }, async () => new Response('', { status: 500 }), old_token, true],
    ['ignores an answer without a token', { localApiBase: 'L', cloudToken: old_token }, async () => Response.json({}), old_token, true],
    ['ignores an unreachable cloud', { localApiBase: 'L', cloudToken: old_token }, () => Promise.reject(new TypeError('x')), old_token, true],
  ])('%s', async (_name, stored, respond, after, asked) => {
    const t = setup(stored, respond);
    await t.refresh_cloud_token();
    expect(t.storage.getItem('cloudToken')).toBe(after);
    expect(t.fetch).toHaveBeenCalledTimes(asked ? 1 : 0);
  });

  it('posts the token to the cloud', async () => {
    const t = setup({ localApiBase: 'L', cloudToken: old_token, serverUrl: 'https://mine.example' }, renewed);
    await t.refresh_cloud_token();
    const [url, init] = t.fetch.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe('https://mine.example/api/auth/refresh');
    expect(init.method).toBe('POST');
    expect(new Headers(init.headers).get('Authorization')).toBe(`Bearer ${old_token}`);
  });

  it.each([
    ['renewal', renewed],
    ['refusal', async () => new Response('', { status: 401 })],
  ])('a sign-in during the run wins over its %s', async (_name, respond) => {
    let answer!: () => void;
    const t = setup({ localApiBase: 'L', cloudToken: old_token }, () => new Promise((resolve) => (answer = () => resolve(respond()))));
    const run = t.refresh_cloud_token();
    await Promise.resolve();
    t.storage.setItem('cloudToken', 'new-sign-in');
    answer();
    await run;
    expect(t.storage.getItem('cloudToken')).toBe('new-sign-in');
  });

  it('runs once at a time', async () => {
    const t = setup({ localApiBase: 'L', cloudToken: old_token }, renewed);
    await Promise.all([t.refresh_cloud_token(), t.refresh_cloud_token()]);
    expect(t.fetch).toHaveBeenCalledOnce();
    await t.refresh_cloud_token();
    expect(t.fetch).toHaveBeenCalledOnce();
  });
});
