import { describe, expect, it, vi } from 'vitest';
import { ApiError } from './api_error';
import { declining_offline_layer, type IdDirection, type IdMaps, type OfflineLayer } from './offline_layer';
import { memory_storage } from './testing/memory_storage';
import { create_transport } from './transport';

const CLOUD = 'https://cloud.example';
const LOCAL = 'http://127.0.0.1:4100';

// Desktop with a running local backend, signed in locally and to the cloud.
const DESKTOP = { localApiBase: LOCAL, token: 'local-token', cloudToken: 'cloud-token' };

interface Sent {
  url: string;
  method: string;
  headers: Headers;
  body: string | undefined;
}

type Respond = (url: string) => Response | Promise<Response>;

const json = (body: unknown, status = 200, statusText = '') =>
  new Response(JSON.stringify(body), { status, statusText, headers: { 'Content-Type': 'application/json' } });

function setup(
  options: { stored?: Record<string, string>; desktop?: boolean; respond?: Respond; offline?: Partial<OfflineLayer>; is_offline?: boolean } = {},
) {
  const sent: Sent[] = [];
  const respond = options.respond ?? (() => json({ ok: true }));
  const fetch = vi.fn(async (url: string | URL | Request, init: RequestInit = {}) => {
    sent.push({ url: String(url), method: init.method ?? 'GET', headers: new Headers(init.headers), body: init.body as string | undefined });
    return respond(String(url));
  });
  const storage = memory_storage(options.stored ?? {});
  const connection = { is_offline: () => options.is_offline ?? false, mark_unreachable: vi.fn(), mark_reachable: vi.fn() };
  const offline = { ...declining_offline_layer, cache_answer: vi.fn(), ...options.offline };
  const session_expired = vi.fn();
  const transport = create_transport({
    fetch,
    storage,
    environment: { in_desktop_shell: options.desktop ?? true, default_cloud_url: CLOUD },
    client_platform: 'linux',
    connection,
    offline,
    message: (key) => `text of ${key}`,
    session_expired,
  });
  return { ...transport, sent, storage, connection, offline, session_expired };
}

describe('choosing the server and the token', () => {
  it.each([
    ['a player search on the desktop', DESKTOP, '/players/search?q=a', `${CLOUD}/api/players/search?q=a`, 'cloud-token'],
    ['collections on the desktop', DESKTOP, '/collections', `${LOCAL}/api/collections`, 'local-token'],
    ['reference statistics on the desktop', DESKTOP, '/positions/stats?referenceOnly=true', `${CLOUD}/api/positions/stats?referenceOnly=true`, 'cloud-token'],
    ['a player search without a cloud session', { localApiBase: LOCAL, token: 'local-token' }, '/players/search', `${LOCAL}/api/players/search`, 'local-token'],
    ['a local backend that failed', { ...DESKTOP, localBackendFailed: '1' }, '/players/search', `${CLOUD}/api/players/search`, 'local-token'],
    ['a chosen server in the browser', { serverUrl: 'https://mine.example', token: 't' }, '/collections', 'https://mine.example/api/collections', 't'],
  ])('%s', async (_name, stored, path, url, token) => {
    const t = setup({ stored });
    await t.api_request(path);
    expect(t.sent).toHaveLength(1);
    expect(t.sent[0]!.url).toBe(url);
    expect(t.sent[0]!.headers.get('Authorization')).toBe(`Bearer ${token}`);
  });

  it('refuses reference statistics without a cloud session before sending anything', async () => {
    const t = setup({ stored: { localApiBase: LOCAL, token: 'local-token' } });
    const refused = t.api_request('/positions/stats?referenceOnly=true');
    await expect(refused).rejects.toBeInstanceOf(ApiError);
    await expect(refused).rejects.toMatchObject({ status: 0, code: 'cloud_session', message: 'text of common.cloudSession' });
    expect(t.sent).toEqual([]);
  });

  it('api_url and the exposed rules follow the stored state', () => {
    const t = setup({ stored: DESKTOP });
    expect(t.api_url('/client-errors')).toBe(`${LOCAL}/client-errors`);
    expect(t.cloud_route('/players')).toBe(CLOUD);
    t.storage.removeItem('cloudToken');
    expect(t.cloud_route('/players')).toBeNull();
    expect(t.requires_cloud_session('/positions/stats?referenceOnly=true')).toBe(true);
  });
});

describe('headers', () => {
  it('sends JSON type, platform, time zone and token, letting the caller override', async () => {
    const t = setup({ stored: { token: 't' } });
    await t.api_request('/collections', { method: 'post', body: '{}', headers: { 'content-type': 'text/plain', 'X-Extra': '1' } });
    const { headers, method } = t.sent[0]!;
    expect(method).toBe('POST');
    expect(Object.fromEntries(headers)).toEqual({
      authorization: 'Bearer t',
      'content-type': 'text/plain',
      'x-client-platform': 'linux',
      'x-time-zone': Intl.DateTimeFormat().resolvedOptions().timeZone,
      'x-extra': '1',
    });
  });

  it('sends no Authorization without a token', async () => {
    const t = setup({ desktop: false });
    await t.api_request('/auth/login', { method: 'POST', body: '{}' });
    expect(t.sent[0]!.headers.has('Authorization')).toBe(false);
  });
});

describe('answers', () => {
  it('gives nothing for 204', async () => {
    const t = setup({ respond: () => new Response(null, { status: 204 }) });
    expect(await t.api_request('/collections/1', { method: 'DELETE' })).toBeUndefined();
  });

  it.each([
    ['error and code from the body', json({ error: 'Nope', code: 'rate_limited' }, 429), 429, 'Nope', 'rate_limited'],
    ['status text when the body has no error', json({ detail: 'x' }, 500, 'Internal Server Error'), 500, 'Internal Server Error', undefined],
    ['status text when the body is unreadable', new Response('<html>', { status: 502, statusText: 'Bad Gateway' }), 502, 'Bad Gateway', undefined],
  ])('%s', async (_name, response, status, message, code) => {
    const t = setup({ respond: () => response });
    const failed = t.api_request('/collections');
    await expect(failed).rejects.toBeInstanceOf(ApiError);
    await expect(failed).rejects.toMatchObject({ status, message, code });
  });

  it('hands GET answers of the default server to the offline cache, and nothing else', async () => {
    const t = setup({ stored: DESKTOP, respond: () => json({ id: '1' }) });
    await t.api_request('/collections/1');
    await t.api_request('/collections/1', { method: 'PATCH', body: '{}' });
    await t.api_request('/players/search');
    expect(t.offline.cache_answer).toHaveBeenCalledExactlyOnceWith('/collections/1', { id: '1' });
  });
});

describe('session expiry and refused cloud sessions', () => {
  it.each([
    ['401 with a token', DESKTOP, '/collections', json({ error: 'x' }, 401), true],
    ['suspended account', DESKTOP, '/collections', json({ error: 'x', code: 'account_suspended' }, 403), true],
    ['other 403', DESKTOP, '/collections', json({ error: 'x' }, 403), false],
    ['401 without a token', { localApiBase: LOCAL }, '/collections', json({ error: 'x' }, 401), false],
    ['a failed sign-in', DESKTOP, '/auth/login', json({ error: 'x' }, 401), false],
    ['401 from the cloud', DESKTOP, '/players', json({ error: 'x' }, 401), false],
  ])('%s → session expired: %s', async (_name, stored, path, response, expired) => {
    const t = setup({ stored, respond: () => response });
    await expect(t.api_request(path)).rejects.toBeInstanceOf(ApiError);
    expect(t.session_expired).toHaveBeenCalledTimes(expired ? 1 : 0);
  });

  it.each([401, 403])('a cloud %i drops the cloud token and asks for a cloud sign-in', async (status) => {
    const t = setup({ stored: DESKTOP, respond: () => json({ error: 'Invalid' }, status) });
    await expect(t.api_request('/players')).rejects.toMatchObject({ status, code: 'cloud_session', message: 'text of common.cloudSession' });
    expect(t.storage.dump()).not.toHaveProperty('cloudToken');
    expect(t.storage.dump()).toHaveProperty('token', 'local-token');
  });

  it('a suspended cloud account is reported as it is and keeps the token', async () => {
    const t = setup({ stored: DESKTOP, respond: () => json({ error: 'Suspended', code: 'account_suspended' }, 403) });
    await expect(t.api_request('/players')).rejects.toMatchObject({ status: 403, code: 'account_suspended', message: 'Suspended' });
    expect(t.storage.dump()).toHaveProperty('cloudToken');
  });
});

describe('connection failures', () => {
  const unreachable: Respond = () => Promise.reject(new TypeError('fetch failed'));

  it('a failed send to the default server marks it unreachable and raises "network"', async () => {
    const t = setup({ stored: DESKTOP, respond: unreachable });
    await expect(t.api_request('/collections')).rejects.toMatchObject({ status: 0, code: 'network', message: 'text of common.networkError' });
    expect(t.connection.mark_unreachable).toHaveBeenCalledOnce();
  });

  it('a failed send to the cloud leaves the default server alone', async () => {
    const t = setup({ stored: DESKTOP, respond: unreachable });
    await expect(t.api_request('/players')).rejects.toMatchObject({ code: 'network' });
    expect(t.connection.mark_unreachable).not.toHaveBeenCalled();
  });

  it('any answer of the default server marks it reachable', async () => {
    const t = setup({ stored: DESKTOP, respond: () => json({ error: 'x' }, 500) });
    await expect(t.api_request('/collections')).rejects.toMatchObject({ status: 500 });
    expect(t.connection.mark_reachable).toHaveBeenCalledOnce();
  });

  it('re-raises a cancelled request unchanged', async () => {
    const abort = new DOMException('stop', 'AbortError');
    const t = setup({ stored: DESKTOP, respond: () => Promise.reject(abort) });
    await expect(t.api_request('/collections')).rejects.toBe(abort);
    expect(t.connection.mark_unreachable).not.toHaveBeenCalled();
  });
});

describe('the offline layer', () => {
  const answering = (answer: unknown) => vi.fn(async () => ({ answer }));

  it('answers instead of the network while offline', async () => {
    const offline_answer = answering({ from: 'copy' });
    const t = setup({ stored: DESKTOP, is_offline: true, offline: { offline_answer } });
    expect(await t.api_request('/collections/1/games?page=2')).toEqual({ from: 'copy' });
    expect(offline_answer).toHaveBeenCalledWith('/collections/1/games?page=2', 'GET', undefined);
    expect(t.sent).toEqual([]);
  });

  it('answers after a failed send', async () => {
    const t = setup({ stored: DESKTOP, respond: () => Promise.reject(new TypeError('x')), offline: { offline_answer: answering('copy') } });
    expect(await t.api_request('/collections')).toBe('copy');
  });

  it.each([
    ['replayed work', '/training/games/1/attempt', { 'X-Offline-Replay': '1' }],
    ['cloud requests', '/players', {}],
  ])('is never asked for %s', async (_name, path, headers) => {
    const offline_answer = answering('copy');
    const t = setup({ stored: DESKTOP, is_offline: true, respond: () => Promise.reject(new TypeError('x')), offline: { offline_answer } });
    await expect(t.api_request(path, { method: 'POST', body: '{}', headers })).rejects.toMatchObject({ code: 'network' });
    expect(offline_answer).not.toHaveBeenCalled();
  });

  it('lets live-game edits be answered locally', async () => {
    const live_answer = answering({ created: true });
    const t = setup({ stored: DESKTOP, offline: { live_answer } });
    expect(await t.api_request('/games/live:lichess:r1:3/nodes', { method: 'POST', body: '{"san":"e4"}' })).toEqual({ created: true });
    expect(live_answer).toHaveBeenCalledWith('/games/live:lichess:r1:3/nodes', 'POST', '{"san":"e4"}');
    expect(t.sent).toEqual([]);
  });

  it('sends the request when every layer declines', async () => {
    const t = setup({ stored: DESKTOP, is_offline: true });
    await t.api_request('/games/live:x:1:1/nodes', { method: 'POST', body: '{}' });
    expect(t.sent).toHaveLength(1);
  });
});

describe('id translation on the desktop', () => {
  it('opens online collections through the cloud by number and marks the answer', async () => {
    const t = setup({ stored: DESKTOP, respond: () => json({ games: [{ id: '7', gameId: '7' }] }) });
    expect(await t.api_request('/collections/online:42/games?page=1')).toEqual({ games: [{ id: 'online:7', gameId: 'online:7' }] });
    expect(t.sent[0]!.url).toBe(`${CLOUD}/api/collections/42/games?page=1`);
  });

  it('strips online ids from bodies sent to the cloud', async () => {
    const t = setup({ stored: DESKTOP });
    await t.api_request('/games/online:7/copy-to/online:9', { method: 'POST', body: '{"targetId":"online:9"}' });
    expect(t.sent[0]).toMatchObject({ url: `${CLOUD}/api/games/7/copy-to/9`, body: '{"targetId":"9"}' });
  });

  it('marks cloud game ids in other cloud answers', async () => {
    const t = setup({ stored: DESKTOP, respond: () => json({ games: [{ id: '5' }] }) });
    expect(await t.api_request('/players/9/games')).toEqual({ games: [{ id: 'cloud:5' }] });
  });

  it('translates family requests and answers through the id map', async () => {
    const map_ids = vi.fn(async (direction: IdDirection): Promise<IdMaps> =>
      direction === 'local' ? { games: { '1': '101' }, databases: {} } : { games: { '101': '1' }, databases: {} },
    );
    const t = setup({ stored: DESKTOP, offline: { map_ids }, respond: () => json({ id: '3', game: { id: '101' } }) });
    expect(await t.api_request('/assignments', { method: 'POST', body: '{"gameId":"1"}' })).toEqual({ id: '3', game: { id: '1' } });
    expect(t.sent[0]!.body).toBe('{"gameId":"101"}');
  });

  it('refuses a family request for a game that is not in the cloud', async () => {
    const t = setup({ stored: DESKTOP });
    await expect(t.api_request('/assignments', { method: 'POST', body: '{"gameId":"1"}' })).rejects.toMatchObject({ status: 409, code: 'not_in_cloud' });
    expect(t.sent).toEqual([]);
  });

  describe('the cloud id of a game', () => {
    const map_ids = vi.fn(async (_direction: IdDirection, games: string[], databases: string[]): Promise<IdMaps> => ({
      games: games.includes('1') ? { '1': '101' } : {},
      databases: databases.includes('3') ? { '3': '303' } : {},
    }));

    it.each([
      ['a cloud game', 'cloud:55', '55'],
      ['an online game', 'online:56', '56'],
      ['a local game with a cloud copy', '1', '101'],
    ])('of %s', async (_name, id, cloud_id) => {
      const t = setup({ stored: DESKTOP, offline: { map_ids } });
      expect(await t.resolve_cloud_game_id(id, false)).toBe(cloud_id);
      expect(t.sent).toEqual([]);
    });

    it('refuses a local game without a cloud copy', async () => {
      const t = setup({ stored: DESKTOP, offline: { map_ids } });
      await expect(t.resolve_cloud_game_id('2', false)).rejects.toMatchObject({ status: 409, code: 'not_in_cloud' });
    });

    it('synchronises the collection first when asked, and refuses one that is not in the cloud', async () => {
      const sync_cloud_collection = vi.fn(async () => {
        throw new Error('sync failed');
      });
      const in_cloud = setup({ stored: DESKTOP, offline: { map_ids, sync_cloud_collection }, respond: () => json({ databaseId: '3' }) });
      expect(await in_cloud.resolve_cloud_game_id('1', true)).toBe('101');
      expect(in_cloud.sent[0]!.url).toBe(`${LOCAL}/api/games/1`);
      expect(sync_cloud_collection).toHaveBeenCalledWith('303');

      const local_only = setup({ stored: DESKTOP, offline: { map_ids, sync_cloud_collection }, respond: () => json({ databaseId: '4' }) });
      await expect(local_only.resolve_cloud_game_id('1', true)).rejects.toMatchObject({ status: 409, code: 'not_in_cloud' });
    });
  });

  it('leaves answers of the default server untouched', async () => {
    const t = setup({ stored: DESKTOP, respond: () => json({ games: [{ id: '5', gameId: '5' }] }) });
    expect(await t.api_request('/collections/3/games')).toEqual({ games: [{ id: '5', gameId: '5' }] });
  });
});

describe('cloud_request', () => {
  it('always goes to the cloud with the cloud token, untranslated', async () => {
    const t = setup({ stored: DESKTOP, respond: () => json({ games: [{ id: '5' }] }) });
    expect(await t.cloud_request('/auth/profile', { method: 'patch', body: '{"x":"online:1"}' })).toEqual({ games: [{ id: '5' }] });
    expect(t.sent[0]).toMatchObject({ url: `${CLOUD}/api/auth/profile`, method: 'PATCH', body: '{"x":"online:1"}' });
    expect(t.sent[0]!.headers.get('Authorization')).toBe('Bearer cloud-token');
  });

  it.each([
    ['an error answer', () => json({ error: 'Bad', code: 'x' }, 400), { status: 400, message: 'Bad', code: 'x' }],
    ['no answer', () => Promise.reject(new TypeError('x')), { status: 0, code: 'network' }],
  ])('raises ApiError for %s', async (_name, respond: Respond, error) => {
    const t = setup({ stored: DESKTOP, respond });
    await expect(t.cloud_request('/auth/register', { method: 'POST', body: '{}' })).rejects.toMatchObject(error);
  });
});

describe('api_blob', () => {
  it('fetches from the routed server with its token, path unchanged', async () => {
    const t = setup({ stored: DESKTOP, respond: () => new Response('png-bytes') });
    const blob = await t.api_blob('/users/online:3/avatar');
    expect(await blob.text()).toBe('png-bytes');
    expect(t.sent[0]!.url).toBe(`${CLOUD}/api/users/online:3/avatar`);
    expect(t.sent[0]!.headers.get('Authorization')).toBe('Bearer cloud-token');
  });

  it.each([
    ['an error answer', () => new Response('x', { status: 404, statusText: 'Not Found' }), { status: 404, message: 'Not Found' }],
    ['no answer', () => Promise.reject(new TypeError('x')), { status: 0, code: 'network' }],
  ])('raises ApiError for %s', async (_name, respond: Respond, error) => {
    const t = setup({ stored: DESKTOP, respond });
    await expect(t.api_blob('/auth/avatar')).rejects.toMatchObject(error);
  });
});

describe('post_to_base', () => {
  it('posts JSON with the given token', async () => {
    const t = setup({ respond: () => json({ games: { '1': 'a' } }) });
    expect(await t.post_to_base(LOCAL, 'k', '/sync/ids', { games: ['1'] })).toEqual({ games: { '1': 'a' } });
    expect(t.sent[0]).toMatchObject({ url: `${LOCAL}/api/sync/ids`, method: 'POST', body: '{"games":["1"]}' });
    expect(t.sent[0]!.headers.get('Authorization')).toBe('Bearer k');
  });

  it('names the path and the status in its error', async () => {
    const t = setup({ respond: () => json({ error: 'x' }, 503) });
    await expect(t.post_to_base(CLOUD, null, '/sync/resolve', {})).rejects.toMatchObject({ status: 503, message: '/sync/resolve → 503' });
  });
});

describe('set_server_url', () => {
  it.each([
    ['box.local:8080', { serverUrl: 'http://box.local:8080' }],
    ['cloud.example.org/', { serverUrl: 'https://cloud.example.org' }],
    ['   ', {}],
  ])('%j', (typed, stored) => {
    const t = setup({ stored: { serverUrl: 'https://old.example' } });
    t.set_server_url(typed);
    expect(t.storage.dump()).toEqual(stored);
  });
});
