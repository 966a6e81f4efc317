// One game as a document: its header, its nodes, every node operation, its shared view and the self-review.
import { api_blob, api_request } from '../platform/api';
import type { BoardAnnotations, GameHeader, MoveNode, MoveTag } from '../game/game_types';

const json = (method: string, body: unknown) => ({ method, body: JSON.stringify(body) });
const game = (id: string) => `/games/${encodeURIComponent(id)}`;
const node = (id: string, node_id: string) => `${game(id)}/nodes/${encodeURIComponent(node_id)}`;

export interface SquareMove {
  from: string;
  to: string;
  promotion?: string;
}

export interface AnnotationPatch {
  nag?: number | null;
  nag2?: number | null;
  commentBefore?: string | null;
  commentAfter?: string | null;
  boardAnnotations?: Pick<BoardAnnotations, 'arrows' | 'squares'> | null;
  commentColors?: { before?: string | null; after?: string | null };
  clk?: number | null;
  nag3?: number | null;
}

export interface ReplaceAnswer {
  ok: boolean;
  nodeId: string;
  removed: number;
  kept: number;
  unchanged: boolean;
}

export interface MergeAnswer {
  created: number;
  updated: number;
  matched: number;
  adoptedHeaders: boolean;
}

export interface SelfReviewAnswer {
  text?: string;
  done?: boolean;
  choice?: string;
  choices?: string[];
}

export interface SelfReview {
  answers: Record<string, SelfReviewAnswer>;
  completedAt: string | null;
}

export interface SharedGame {
  game: GameHeader;
  nodes: MoveNode[];
}

export const game_document = {
  header: (id: string) => api_request<GameHeader>(game(id)),
  moves: (id: string) => api_request<MoveNode[]>(`${game(id)}/moves`),
  add_move: (id: string, parentId: string | null, move: SquareMove, duplicate: boolean) =>
    api_request<MoveNode & { created: boolean }>(`${game(id)}/nodes`, json('POST', { parentId, ...move, duplicate })),
  annotate: (id: string, node_id: string, patch: AnnotationPatch) => api_request<unknown>(node(id, node_id), json('PATCH', patch)),
  promote: (id: string, node_id: string) =>
    api_request<{ ok: boolean; alreadyMain: boolean }>(`${node(id, node_id)}/promote`, { method: 'POST' }),
  delete_from: (id: string, node_id: string) => api_request<{ ok: boolean; parentId: string | null }>(node(id, node_id), { method: 'DELETE' }),
  truncate: (id: string, node_id: string) =>
    api_request<{ ok: boolean; deleted: number; commentMoved: boolean }>(`${node(id, node_id)}/truncate`, { method: 'POST' }),
  truncate_before: (id: string, node_id: string) =>
    api_request<{ ok: boolean; deleted: number; commentMoved: boolean }>(`${node(id, node_id)}/truncate-before`, { method: 'POST' }),
  replace: (id: string, node_id: string, move: SquareMove) => api_request<ReplaceAnswer>(`${node(id, node_id)}/replace`, json('POST', move)),
  add_tag: (id: string, node_id: string, tagId: string) => api_request<unknown>(`${node(id, node_id)}/tags`, json('POST', { tagId })),
  remove_tag: (id: string, node_id: string, tag_id: string) =>
    api_request<unknown>(`${node(id, node_id)}/tags/${encodeURIComponent(tag_id)}`, { method: 'DELETE' }),
  move_tags: () => api_request<MoveTag[]>('/tags'),
  merge_pgn: (id: string, pgn: string, anchorNodeId: string | null) =>
    api_request<MergeAnswer>(`${game(id)}/merge-pgn`, json('POST', anchorNodeId === null ? { pgn } : { pgn, anchorNodeId })),
  pgn: async (id: string) => (await api_blob(`${game(id)}/pgn`)).text(),
  shared: (token: string) => api_request<SharedGame>(`/shared/${encodeURIComponent(token)}`),
  self_review: (id: string) => api_request<SelfReview>(`${game(id)}/self-review`),
  save_self_review: (id: string, answers: SelfReview['answers'], completed: boolean) =>
    api_request<SelfReview>(`${game(id)}/self-review`, json('PUT', { answers, completed })),
  clocks_to_text: (id: string, clockWhite: string, clockBlack: string) =>
    api_request<{ converted: number }>(`${game(id)}/clocks-to-text`, json('POST', { clockWhite, clockBlack })),
  duplicate: (id: string) => api_request<{ gameId: string }>(`${game(id)}/duplicate`, { method: 'POST' }),
  copy_to: (id: string, collection_id: string) =>
    api_request<{ gameId: string; targetName: string; already: boolean }>(
      `${game(id)}/copy-to/${encodeURIComponent(collection_id)}`,
      json('POST', { skipDuplicate: true }),
    ),
};
