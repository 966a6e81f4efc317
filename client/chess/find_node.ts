import { ply_order } from './move_numbers';
import { position_key } from './position_key';

// A position can occur several times in a game: prefer the main line, then the earliest move.
export function find_node_by_position<T extends { fen: string; isMainLine: boolean; moveNumber: number; isWhiteMove: boolean }>(nodes: T[], fen: string): T | null {
  const key = position_key(fen);
  let best: T | null = null;
  for (const node of nodes) {
    if (position_key(node.fen) !== key) continue;
    if (!best || (node.isMainLine && !best.isMainLine) || (node.isMainLine === best.isMainLine && ply_order(node) < ply_order(best))) best = node;
  }
  return best;
}
