import { describe, expect, it, vi } from 'vitest';
import { ApiError } from './api_error';
import { translate_family_answer, translate_family_request } from './family_translation';
import { declining_offline_layer, type IdDirection, type IdMaps, type OfflineLayer } from './offline_layer';

// Cloud ids 100+ have local copies 1+; everything else exists only in the cloud.
const CLOUD_TO_LOCAL: IdMaps = { games: { '101': '1', '102': '2' }, databases: { '500': '5' } };
const LOCAL_TO_CLOUD: IdMaps = { games: { '1': '101' }, databases: { '5': '500' } };

function layer_with(maps: { cloud: IdMaps; local: IdMaps }, extra: Partial<OfflineLayer> = {}): OfflineLayer {
  return {
    ...declining_offline_layer,
    map_ids: vi.fn(async (direction: IdDirection, games: string[], databases: string[]) => {
      const map = maps[direction];
      const pick = (ids: string[], from: Record<string, string>) =>
        Object.fromEntries(ids.filter((id) => id in from).map((id) => [id, from[id]!]));
      return { games: pick(games, map.games), databases: pick(databases, map.databases) };
    }),
    ...extra,
  };
}

const layer = () => layer_with({ cloud: CLOUD_TO_LOCAL, local: LOCAL_TO_CLOUD });

describe('translate_family_request', () => {
  it.each([
    ['/assignments', { gameId: '1', collectionId: '5', note: 'x' }, { gameId: '101', collectionId: '500', note: 'x' }],
    ['/repertoire-tasks/scan', { collectionId: '5' }, { collectionId: '500' }],
    ['/groups/3/collections', { collectionId: '5' }, { collectionId: '500' }],
    ['/assignments/9', { gameId: 'cloud:77' }, { gameId: 'cloud:77' }],
  ])('%s: local ids become cloud ids', async (route, body, sent) => {
    const out = await translate_family_request(route, JSON.stringify(body), layer().map_ids);
    expect(JSON.parse(out!)).toEqual(sent);
  });

  it.each([
    ['/coaching/relations', '{"gameId":"1"}'],
    ['/groups/3/collections/4', '{"collectionId":"5"}'],
    ['/assignments', 'not json'],
    ['/assignments', undefined],
  ])('%s leaves %s as it is', async (route, body) => {
    expect(await translate_family_request(route, body, layer().map_ids)).toBe(body);
  });

  it.each([
    ['a game', { gameId: '2', collectionId: '5' }],
    ['a collection', { collectionId: '6' }],
  ])('refuses %s that is not in the cloud', async (_what, body) => {
    const refused = translate_family_request('/assignments', JSON.stringify(body), layer().map_ids);
    await expect(refused).rejects.toBeInstanceOf(ApiError);
    await expect(refused).rejects.toMatchObject({ status: 409, message: 'not_in_cloud', code: 'not_in_cloud' });
  });

  it('treats a failing id map as finding nothing', async () => {
    const map_ids = vi.fn().mockRejectedValue(new Error('down'));
    await expect(translate_family_request('/assignments', '{"gameId":"1"}', map_ids)).rejects.toMatchObject({ code: 'not_in_cloud' });
  });
});

describe('translate_family_answer', () => {
  it.each([
    [
      'an assignment list',
      '/assignments',
      [{ id: '9', game: { id: '101' }, collection: { id: '501' } }],
      [{ id: '9', game: { id: '1' }, collection: { id: 'cloud:501' } }],
    ],
    [
      'created assignments',
      '/assignments',
      { created: [{ game: { id: '103' }, collection: { id: '500' } }] },
      { created: [{ game: { id: 'cloud:103' }, collection: { id: '5' } }] },
    ],
    [
      'a single assignment',
      '/assignments/9',
      { id: '9', game: { id: '102' } },
      { id: '9', game: { id: '2' } },
    ],
    [
      'shared group items',
      '/groups/3/shared',
      { collections: [{ collectionId: '500', cloudId: null }, { collectionId: '502' }], engines: [], canShare: true },
      {
        collections: [{ collectionId: '5', cloudId: '500' }, { collectionId: 'cloud:502', cloudId: '502' }],
        engines: [],
        canShare: true,
      },
    ],
    [
      'group messages',
      '/groups/3/messages',
      {
        messages: [
          { id: '1', payload: { kind: 'collection', collectionId: '500' } },
          { id: '2', payload: { kind: 'link', collectionId: '500' } },
          { id: '3' },
        ],
        hasMore: false,
      },
      {
        messages: [
          { id: '1', payload: { kind: 'collection', collectionId: '5' } },
          { id: '2', payload: { kind: 'link', collectionId: '500' } },
          { id: '3' },
        ],
        hasMore: false,
      },
    ],
    [
      'group work',
      '/groups/3/assignments',
      { items: [{ title: 't', collection: { id: '500' }, game: { id: '109' } }] },
      { items: [{ title: 't', collection: { id: '5' }, game: { id: 'cloud:109' } }] },
    ],
    [
      'a task list',
      '/repertoire-tasks',
      [{ kind: 'deviation', game: { id: '101' }, workGameId: '108', payload: { repGameId: '102' }, database: { id: '500' } }],
      [{ kind: 'deviation', game: { id: '1' }, workGameId: 'cloud:108', payload: { repGameId: '2' }, database: { id: '5' } }],
    ],
    [
      'a single task',
      '/repertoire-tasks/4/work',
      { kind: 'deviation', workGameId: '101' },
      { kind: 'deviation', workGameId: '1' },
    ],
    [
      'shared coaching collections',
      '/coaching/shared-collections',
      { sharedByMe: [{ collectionId: '500' }], sharedWithMe: [{ collectionId: '501' }, { name: 'x' }] },
      {
        sharedByMe: [{ collectionId: '500', localCollectionId: '5' }],
        sharedWithMe: [{ collectionId: '501', localCollectionId: null }, { name: 'x', localCollectionId: null }],
      },
    ],
    [
      'a relation’s shared collections',
      '/coaching/relations/8/shared',
      { sharedByMe: [{ collectionId: '500' }], sharedWithMe: [] },
      { sharedByMe: [{ collectionId: '500', localCollectionId: '5' }], sharedWithMe: [] },
    ],
    [
      'another family route: cloud ids marked',
      '/coaching/students',
      { games: [{ id: '101', gameId: '101' }] },
      { games: [{ id: 'cloud:101', gameId: 'cloud:101' }] },
    ],
    [
      'a task answer without kind: cloud ids marked',
      '/repertoire-tasks/count',
      { gameId: '101', count: 3 },
      { gameId: 'cloud:101', count: 3 },
    ],
  ])('%s', async (_name, route, answer, expected) => {
    const before = structuredClone(answer);
    expect(await translate_family_answer(route, answer, layer())).toEqual(expected);
    expect(answer).toEqual(before);
  });

  it('looks every id up in one call, cloud to local', async () => {
    const l = layer();
    await translate_family_answer('/assignments', [{ game: { id: '101' } }, { game: { id: '101' }, collection: { id: '500' } }], l);
    expect(l.map_ids).toHaveBeenCalledExactlyOnceWith('cloud', ['101'], ['500']);
  });

  it('keeps cloud ids when the id map fails', async () => {
    const failing = { ...declining_offline_layer, map_ids: vi.fn().mockRejectedValue(new Error('down')) };
    expect(await translate_family_answer('/assignments/1', { game: { id: '101' } }, failing)).toEqual({ game: { id: 'cloud:101' } });
  });
});

describe('save-to-model answer', () => {
  const ROUTE = '/repertoire-tasks/4/save-to-model';

  // The sync run brings cloud game 150 to this computer as local game 50.
  function syncing_layer() {
    const maps = { cloud: structuredClone(CLOUD_TO_LOCAL), local: LOCAL_TO_CLOUD };
    const sync_cloud_collection = vi.fn(async () => {
      maps.cloud.games['150'] = '50';
      maps.cloud.databases['600'] = '60';
    });
    return layer_with(maps, { sync_cloud_collection });
  }

  it.each([
    ['game and target here', { gameId: '101', targetId: '500' }, false, { gameId: '1', targetId: '5' }],
    ['only the game missing', { gameId: '150', targetId: '500' }, true, { gameId: '50', targetId: '5' }],
    ['target just created', { gameId: '150', targetId: '600', created: true }, true, { gameId: '50', targetId: '60', created: true }],
    ['neither here nor created', { gameId: '150', targetId: '600' }, false, { gameId: 'cloud:150', targetId: 'cloud:600' }],
  ])('%s', async (_name, answer, synced, expected) => {
    const l = syncing_layer();
    expect(await translate_family_answer(ROUTE, answer, l)).toEqual(expected);
    if (synced) expect(l.sync_cloud_collection).toHaveBeenCalledExactlyOnceWith(answer.targetId);
    else expect(l.sync_cloud_collection).not.toHaveBeenCalled();
  });

  it('ignores a failed sync run', async () => {
    const l = layer_with({ cloud: CLOUD_TO_LOCAL, local: LOCAL_TO_CLOUD }, { sync_cloud_collection: vi.fn().mockRejectedValue(new Error('no')) });
    expect(await translate_family_answer(ROUTE, { gameId: '150', targetId: '500' }, l)).toEqual({ gameId: 'cloud:150', targetId: '5' });
  });
});
