import { describe, expect, it } from 'vitest';
import type { ExplorerScope, PositionFilter } from './positions';
import { games_page, games_path, stats_path } from './position_queries';

const FEN = 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1';
const F = 'fen=rnbqkbnr%2Fpppppppp%2F8%2F8%2F4P3%2F8%2FPPPP1PPP%2FRNBQKBNR%20b%20KQkq%20-%200%201';

describe('position queries', () => {
  it.each<[string, ExplorerScope, PositionFilter, string]>([
    ['reference', { kind: 'reference' }, {}, 'referenceOnly=true'],
    ['my games, classical, min elo', { kind: 'mine' }, { gameType: 'classical', minElo: 2200 }, 'myGames=true&gameType=classical&minElo=2200'],
    ['one collection', { kind: 'collection', id: '7' }, { gameType: 'rapid,blitz' }, 'databaseIds=7&gameType=rapid,blitz'],
    ['collections in side lines too', { kind: 'collections', ids: ['1', '2'], anyLine: true }, {}, 'databaseIds=1,2&anyLine=true'],
    [
      'a player as Black since a year, searched',
      { kind: 'player', names: ['Carlsen, Magnus', 'Carlsen M'], color: 'black', sinceYear: 2015 },
      { playerSearch: 'Anand', playerSearchColor: 'white' },
      'referenceOnly=true&player=Carlsen,%20Magnus&player=Carlsen%20M&playerColor=black&sinceYear=2015&playerSearch=Anand&playerSearchColor=white',
    ],
    ['a player with either colour', { kind: 'player', names: ['Ann'], color: 'both', sinceYear: null }, {}, 'referenceOnly=true&player=Ann'],
  ])('stats: %s', (_, scope, filter, rest) => {
    expect(stats_path(FEN, scope, filter)).toBe(`/positions/stats?${F}&${rest}`);
  });

  it('games: paging and sort first, no anyLine, no minElo', () => {
    const scope: ExplorerScope = { kind: 'collections', ids: ['1', '2'], anyLine: true };
    const path = games_path(FEN, scope, { minElo: 2000, playerSearch: 'x' }, { offset: 50, sort: 'white', dir: 'asc' });
    expect(path).toBe(`/positions/games?${F}&offset=50&limit=25&meta=1&sort=white&dir=asc&databaseIds=1,2&playerSearch=x`);
  });

  it.each([
    ['a bare list', [{ gameId: '1' }], 1, false],
    ['games', { games: [{ gameId: '1' }], total: 40, partial: true }, 40, true],
    ['rows', { rows: [{ gameId: '1' }], total: 3 }, 3, false],
    ['items', { items: [{ gameId: '1' }] }, 1, false],
  ])('games answer as %s', (_, answer, total, partial) => {
    expect(games_page(answer)).toEqual({ games: [{ gameId: '1' }], total, partial });
  });
});
