import type { Notation } from '../game/game_types';
import { fen_fields } from './position_key';
import { san_display } from './san_display';

interface Numbered {
  moveNumber: number;
  isWhiteMove: boolean;
}

export function child_move_number(parent: Numbered | null, fen_before: string): Numbered {
  const fields = fen_fields(fen_before);
  const isWhiteMove = fields[1] === 'w';
  if (parent) return { moveNumber: parent.isWhiteMove ? parent.moveNumber : parent.moveNumber + 1, isWhiteMove };
  const fullmoves = fields[5];
  return { moveNumber: fullmoves !== undefined && /^\d+$/.test(fullmoves) ? Number(fullmoves) : 1, isWhiteMove };
}

export function move_label(node: Numbered & { moveSan: string }, notation: Notation): string {
  return `${node.moveNumber}${node.isWhiteMove ? '.' : '…'} ${san_display(node.moveSan, notation)}`;
}

// Sorts nodes that reach the same position, earliest first.
export function ply_order(node: Numbered): number {
  return node.moveNumber * 2 + (node.isWhiteMove ? 0 : 1);
}
