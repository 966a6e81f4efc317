import type { MoveNode } from './game_types';

export interface Point {
  ply: number;
  moveNumber: number;
  seconds: number;
}

// Plies count from 1 along the main line; null when there is too little to draw.
export function clock_series(main_line: MoveNode[]): { white: Point[]; black: Point[] } | null {
  const white: Point[] = [];
  const black: Point[] = [];
  main_line.forEach((node, i) => {
    const seconds = node.cbAnnotations?.clk;
    if (typeof seconds !== 'number') return;
    (node.isWhiteMove ? white : black).push({ ply: i + 1, moveNumber: node.moveNumber, seconds });
  });
  return white.length + black.length >= 2 ? { white, black } : null;
}

const CLIP = 5;

export function eval_series(main_line: MoveNode[]): { ply: number; pawns: number }[] {
  const points: { ply: number; pawns: number }[] = [];
  main_line.forEach((node, i) => {
    const pawns = eval_pawns(node);
    if (pawns !== null) points.push({ ply: i + 1, pawns });
  });
  return points;
}

function eval_pawns(node: MoveNode): number | null {
  const ev = node.cbAnnotations?.eval;
  if (typeof ev?.mate === 'number') {
    // Mate 0 means the side to move is already mated: the mover has won.
    const sign = ev.mate === 0 ? (node.isWhiteMove ? 1 : -1) : Math.sign(ev.mate);
    return sign * CLIP;
  }
  if (typeof ev?.cp !== 'number' || !Number.isFinite(ev.cp)) return null;
  return Math.max(-CLIP, Math.min(CLIP, ev.cp / 100));
}
