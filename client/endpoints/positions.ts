// Statistics and games at a position, for a scope of games: typed calls over the transport.
import { api_request } from '../platform/api';
import { games_page, games_path, stats_path } from './position_queries';

export type PlayerColor = 'white' | 'black' | 'both';

export type ExplorerScope =
  | { kind: 'reference' }
  | { kind: 'mine' }
  | { kind: 'collection'; id: string }
  | { kind: 'collections'; ids: string[]; anyLine: boolean }
  | { kind: 'player'; names: string[]; color: PlayerColor; sinceYear: number | null };

export type GameType = 'classical' | 'rapid,blitz';

export interface PositionFilter {
  gameType?: GameType;
  minElo?: number;
  playerSearch?: string;
  playerSearchColor?: 'white' | 'black';
}

export interface TopPlayer {
  name: string;
  elo: number;
}

// What every game row of these answers carries.
interface GameRecord {
  gameId: string;
  white: string;
  black: string;
  whiteElo: number | null;
  blackElo: number | null;
  result: string;
  event: string | null;
  hasComments: boolean;
}

export interface TopGame extends GameRecord {
  year: number | null;
  collection: string;
}

export interface NextMoveStats {
  san: string;
  uci: string;
  count: number;
  white: number;
  draws: number;
  black: number;
  firstYear: number | null;
  lastYear: number | null;
  topClassical: TopPlayer[];
  topRapidBlitz: TopPlayer[];
  topGames: TopGame[];
}

export interface PositionStats {
  found: boolean;
  total: number;
  white: number;
  draws: number;
  black: number;
  partial: boolean;
  nextMoves: NextMoveStats[];
}

export interface PositionGame extends GameRecord {
  gameDate: string | null;
  collection: string | null;
  nextSan: string | null;
  nextNumber: number | null;
  nextIsWhite: boolean | null;
}

export const GAME_SORTS = ['gameDate', 'white', 'black', 'whiteElo', 'blackElo', 'result', 'event', 'collection', 'nextSan'] as const;
export type GameSort = (typeof GAME_SORTS)[number];
export type SortDir = 'asc' | 'desc';

export interface GamesPage {
  games: PositionGame[];
  total: number;
  partial: boolean;
}

export interface GamesRequest {
  offset: number;
  sort: GameSort;
  dir: SortDir;
}

export const positions = {
  stats: (fen: string, scope: ExplorerScope, filter: PositionFilter) => api_request<PositionStats>(stats_path(fen, scope, filter)),
  games: async (fen: string, scope: ExplorerScope, filter: PositionFilter, request: GamesRequest) =>
    games_page(await api_request<unknown>(games_path(fen, scope, filter, request))),
};
