// The query strings of the position calls, and the games answer in its several shapes.
import type { ExplorerScope, GamesPage, GamesRequest, PositionFilter, PositionGame } from './positions';

export const GAMES_PAGE = 25;

type Pairs = [string, string][];

function scope_pairs(scope: ExplorerScope, with_any_line: boolean): Pairs {
  switch (scope.kind) {
    case 'reference':
      return [['referenceOnly', 'true']];
    case 'mine':
      return [['myGames', 'true']];
    case 'collection':
      return [['databaseIds', scope.id]];
    case 'collections':
      return [['databaseIds', scope.ids.join(',')], ...(with_any_line && scope.anyLine ? [['anyLine', 'true'] as [string, string]] : [])];
    case 'player':
      return [
        ['referenceOnly', 'true'],
        ...scope.names.map((name): [string, string] => ['player', name]),
        ...(scope.color === 'both' ? [] : [['playerColor', scope.color] as [string, string]]),
        ...(scope.sinceYear === null ? [] : [['sinceYear', String(scope.sinceYear)] as [string, string]]),
      ];
  }
}

function filter_pairs(filter: PositionFilter, with_min_elo: boolean): Pairs {
  const pairs: Pairs = [];
  if (filter.gameType) pairs.push(['gameType', filter.gameType]);
  if (with_min_elo && filter.minElo !== undefined) pairs.push(['minElo', String(filter.minElo)]);
  if (filter.playerSearch) pairs.push(['playerSearch', filter.playerSearch]);
  if (filter.playerSearch && filter.playerSearchColor) pairs.push(['playerSearchColor', filter.playerSearchColor]);
  return pairs;
}

// Commas stay as they are (collection ids, "rapid,blitz"); everything else is escaped.
const query = (pairs: Pairs) => pairs.map(([key, value]) => `${key}=${encodeURIComponent(value).replace(/%2C/g, ',')}`).join('&');

export function stats_path(fen: string, scope: ExplorerScope, filter: PositionFilter): string {
  return `/positions/stats?${query([['fen', fen], ...scope_pairs(scope, true), ...filter_pairs(filter, true)])}`;
}

export function games_path(fen: string, scope: ExplorerScope, filter: PositionFilter, request: GamesRequest): string {
  const paging: Pairs = [
    ['offset', String(request.offset)],
    ['limit', String(GAMES_PAGE)],
    ['meta', '1'],
    ['sort', request.sort],
    ['dir', request.dir],
  ];
  return `/positions/games?${query([['fen', fen], ...paging, ...scope_pairs(scope, false), ...filter_pairs(filter, false)])}`;
}

// Older servers answer a bare list, or name the list differently.
export function games_page(answer: unknown): GamesPage {
  if (Array.isArray(answer)) return { games: answer as PositionGame[], total: answer.length, partial: false };
  const record = (answer ?? {}) as Partial<Record<'games' | 'rows' | 'items', PositionGame[]>> & { total?: number; partial?: boolean };
  const games = record.games ?? record.rows ?? record.items ?? [];
  return { games, total: record.total ?? games.length, partial: record.partial === true };
}

