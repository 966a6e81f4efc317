// The board's side of the tree: the position to draw, the arrows, and which next move a drag means.
import { drop_to_castle, normalize_castling_uci, play_squares, promotion_piece } from '../chess/board_moves';
import { full_fen } from '../chess/position_key';
import type { TreeNode } from './fold_games';
import { plain_san, type NextMove } from './next_moves';

// The root has no move before it, so its position counts from move 1.
export const board_fen = (node: TreeNode) => (node.parentKey === null ? full_fen(node.fen) : full_fen(node.fen, { moveNumber: node.moveNumber, isWhiteMove: node.isWhite }));

export function move_arrows(moves: NextMove[]): { from: string; to: string }[] {
  return moves.slice(0, 3).map((move) => {
    const uci = normalize_castling_uci(move.uci, move.san);
    return { from: uci.slice(0, 2), to: uci.slice(2, 4) };
  });
}

// Only moves some game played are taken; a pawn on the last rank becomes a queen.
export function board_choice(fen: string, from: string, to: string, moves: NextMove[]): NextMove | undefined {
  const target = drop_to_castle(fen, from, to);
  const played = play_squares(fen, from, target, promotion_piece(fen, from, target));
  return played ? moves.find((move) => plain_san(move.san) === plain_san(played.san)) : undefined;
}
