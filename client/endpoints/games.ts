// The games of a collection and single-game header, delete and restore: typed calls over the transport.
import { api_request } from '../platform/api';

export interface GameRow {
  id: string;
  databaseId: string;
  white: string;
  whiteElo: number | null;
  whitePlayerId: string | null;
  black: string;
  blackElo: number | null;
  blackPlayerId: string | null;
  result: string;
  event: string | null;
  round: string | null;
  site: string | null;
  gameDate: string | null;
  eco: string | null;
  opening: string | null;
  gameType: string | null;
  moveCount: number;
  variantMoveCount: number;
  hasComments: boolean;
  tags: { id: string; name: string; color?: string }[];
  deletedAt: string | null;
}

export interface GameList {
  games: GameRow[];
  // At most the server's cap; `totalCapped` says there are more.
  total: number;
  totalCapped: boolean;
  page: number;
  limit: number;
  pages: number;
  linkedModelId: string | null;
}

export type DeletedFilter = 'hide' | 'all' | 'only';

// Every field is optional; only those set go into the query.
export interface GameListQuery {
  page: number;
  limit: number;
  search?: string;
  eco?: string;
  result?: string;
  gameType?: string;
  minElo?: number;
  tagId?: string;
  sortBy?: string;
  sortDir?: 'asc' | 'desc';
  showDeleted?: DeletedFilter;
  // Games that reach this position, side lines included.
  fen?: string;
  // Games that reach this repertoire within the depth in moves.
  repId?: string;
  repMoveDepth?: number;
}

export interface BulkTarget {
  targetId?: string;
  targetName?: string;
}

export interface BulkMoveAnswer {
  moved: number;
  targetId: string;
  targetName: string;
  created: boolean;
  targetIsReference: boolean;
}

export interface BulkCopyAnswer extends Omit<BulkMoveAnswer, 'moved'> {
  copied: number;
}

export interface TournamentFields {
  event?: string;
  site?: string;
  round?: string;
  gameDate?: string;
}

export interface SaveToModelAnswer {
  gameId: string;
  targetId: string;
  targetName: string;
  already: boolean;
  created: boolean;
}

export interface NewGameFields {
  white: string;
  black: string;
  event?: string;
  result: string;
  gameType?: string;
  startingFen: string | null;
}

export interface ExerciseRequest {
  // The game's position (a node) or, for a position without a game, its FEN.
  nodeId?: string;
  fen?: string;
  moves: string[];
  comment?: string;
  annotator?: string;
  newCollection?: { name: string; category: string };
}

export interface ExerciseAnswer {
  gameId: string;
  targetId: string;
  targetName: string;
  already: boolean;
  createdCollection: boolean;
}

export const HEADER_FIELDS = [
  'white',
  'black',
  'whiteElo',
  'blackElo',
  'event',
  'site',
  'round',
  'result',
  'gameDate',
  'eco',
  'opening',
  'variation',
  'annotator',
  'timeControl',
  'gameType',
  'startingComment',
] as const;
export type HeaderPatch = Partial<Record<(typeof HEADER_FIELDS)[number], string | number | null>>;

const json = (method: string, body: unknown) => ({ method, body: JSON.stringify(body) });
const at = (id: string) => `/collections/${encodeURIComponent(id)}`;
const game = (id: string) => `/games/${encodeURIComponent(id)}`;

export function game_list_path(collection_id: string, query: GameListQuery): string {
  const params = new URLSearchParams();
  for (const [key, value] of Object.entries(query)) {
    if (value !== undefined && value !== '') params.set(key, String(value));
  }
  return `${at(collection_id)}/games?${params}`;
}

export const games = {
  list: (collection_id: string, query: GameListQuery) => api_request<GameList>(game_list_path(collection_id, query)),
  bulk_move: (collection_id: string, gameIds: string[], target: BulkTarget) =>
    api_request<BulkMoveAnswer>(`${at(collection_id)}/bulk-move`, json('POST', { gameIds, ...target })),
  bulk_copy: (collection_id: string, gameIds: string[], target: BulkTarget) =>
    api_request<BulkCopyAnswer>(`${at(collection_id)}/bulk-copy`, json('POST', { gameIds, ...target })),
  bulk_delete: (collection_id: string, gameIds: string[]) =>
    api_request<unknown>(`${at(collection_id)}/bulk-delete`, json('POST', { gameIds })),
  bulk_update: (collection_id: string, gameIds: string[], data: TournamentFields) =>
    api_request<unknown>(`${at(collection_id)}/bulk-update`, json('POST', { gameIds, data })),
  update_header: (id: string, patch: HeaderPatch) => api_request<HeaderPatch>(game(id), json('PATCH', patch)),
  remove: (id: string) => api_request<unknown>(game(id), { method: 'DELETE' }),
  remove_for_good: (id: string) => api_request<unknown>(`${game(id)}?hard=1`, { method: 'DELETE' }),
  save_to_model: (id: string) => api_request<SaveToModelAnswer>(`${game(id)}/save-to-model`, json('POST', {})),
  // "position" stands for a position without a game, "new" for a collection made on the way.
  to_exercise: (game_id: string | null, collection_id: string, body: ExerciseRequest) =>
    api_request<ExerciseAnswer>(`${game(game_id ?? 'position')}/to-exercise/${encodeURIComponent(collection_id)}`, json('POST', body)),
  restore: (id: string) => api_request<unknown>(`${game(id)}/restore`, { method: 'POST' }),
  // A game without moves, from the standard start or a set-up position.
  create: (collection_id: string, { startingFen, ...fields }: NewGameFields) =>
    api_request<{ id: string }>(`${at(collection_id)}/games`, json('POST', { ...fields, ...(startingFen ? { startingFen } : {}) })),
};
