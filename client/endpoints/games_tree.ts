// Every move of a set of games in one answer, for folding into a tree on the client.
import { api_request } from '../platform/api';

export interface TreeGame {
  id: string;
  white: string | null;
  black: string | null;
  result: string | null;
  gameDate: string | null;
  startingFen: string | null;
  startingComment: string | null;
}

// Ids are unique only within a game: a parent is found by id and game together.
export interface TreeMove {
  id: string;
  gameId: string;
  parentId: string | null;
  san: string;
  uci: string;
  fen: string;
  moveNumber: number;
  isWhiteMove: boolean;
  isMainLine: boolean;
  commentBefore: string | null;
  commentAfter: string | null;
}

export interface TreeAnswer {
  games: TreeGame[];
  nodes: TreeMove[];
  truncated: boolean;
  total: number;
}

export type TreeRequest = { collectionId: string } | { ids: string[] };

export const games_tree = {
  fetch: (request: TreeRequest) => api_request<TreeAnswer>('/games/tree', { method: 'POST', body: JSON.stringify(request) }),
};
