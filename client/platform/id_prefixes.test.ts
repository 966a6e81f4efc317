import { describe, expect, it } from 'vitest';
import { add_online_prefixes, mark_cloud_ids, strip_online_segments, strip_online_strings } from './id_prefixes';

describe('strip_online_segments', () => {
  it.each([
    ['/collections/online:42/games?page=2', '/collections/42/games?page=2'],
    ['/games/online:7', '/games/7'],
    ['/games/online:7/copy-to/online:9', '/games/7/copy-to/9'],
    ['/games/online:7x', '/games/online:7x'],
    ['/collections?from=/online:4', '/collections?from=/online:4'],
    ['/collections/12', '/collections/12'],
  ])('%s → %s', (path, sent) => {
    expect(strip_online_segments(path)).toBe(sent);
  });
});

describe('strip_online_strings', () => {
  it('reduces every online id string to its digits, at any depth', () => {
    const body = JSON.stringify({ gameId: 'online:7', ids: ['online:1', '2', 'online:x'], note: 'online:3 games', nested: { to: 'online:9' } });
    expect(JSON.parse(strip_online_strings(body))).toEqual({ gameId: '7', ids: ['1', '2', 'online:x'], note: 'online:3 games', nested: { to: '9' } });
  });

  it('leaves a body that is not JSON alone', () => {
    expect(strip_online_strings('pgn=online:7')).toBe('pgn=online:7');
  });
});

describe('add_online_prefixes', () => {
  it('marks references everywhere and ids only of entries of a games list', () => {
    const answer = {
      id: '42',
      total: 2,
      games: [
        { id: '7', gameId: '7', databaseId: '42', white: 'A' },
        { id: 'online:8', linkedModelId: '5' },
      ],
      rows: [{ id: '3', gameId: '3' }],
      meta: { databaseId: 12, linkedModelId: 'x1' },
    };
    expect(add_online_prefixes(answer, '/collections/online:42/games')).toEqual({
      id: '42',
      total: 2,
      games: [
        { id: 'online:7', gameId: 'online:7', databaseId: 'online:42', white: 'A' },
        { id: 'online:8', linkedModelId: 'online:5' },
      ],
      rows: [{ id: '3', gameId: 'online:3' }],
      meta: { databaseId: 12, linkedModelId: 'x1' },
    });
  });

  it.each([
    ['/games/online:7', { id: 'online:7', databaseId: 'online:42' }],
    ['/collections/online:7', { id: 'online:7', databaseId: 'online:42' }],
    ['/games/online:7/moves', { id: '7', databaseId: 'online:42' }],
  ])('%s: own id of a single object', (route, expected) => {
    expect(add_online_prefixes({ id: '7', databaseId: '42' }, route)).toEqual(expected);
  });

  it('does not prefix ids of a bare list', () => {
    expect(add_online_prefixes([{ id: '7' }], '/games/online:7')).toEqual([{ id: '7' }]);
  });

  it('leaves the original answer untouched', () => {
    const answer = { games: [{ id: '7' }] };
    add_online_prefixes(answer, '/collections/online:1/games');
    expect(answer).toEqual({ games: [{ id: '7' }] });
  });
});

describe('mark_cloud_ids', () => {
  it('marks game references and the ids of games and topGames entries', () => {
    const answer = {
      nextMoves: [{ san: 'e4', topGames: [{ id: '5', gameId: '5' }] }],
      games: [{ id: '6', databaseId: '2' }],
      items: [{ id: '9', gameId: 'cloud:4' }],
      gameId: 11,
    };
    expect(mark_cloud_ids(answer)).toEqual({
      nextMoves: [{ san: 'e4', topGames: [{ id: 'cloud:5', gameId: 'cloud:5' }] }],
      games: [{ id: 'cloud:6', databaseId: '2' }],
      items: [{ id: '9', gameId: 'cloud:4' }],
      gameId: 11,
    });
  });

  it.each([null, 'text', 3, []])('passes %j through', (answer) => {
    expect(mark_cloud_ids(answer)).toEqual(answer);
  });
});
