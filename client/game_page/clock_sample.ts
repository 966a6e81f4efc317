import type { MoveNode } from '../game/game_types';

// How a clock time reads once written as text: side letter, hours, two-digit minutes (W130 for 1:30:00).
export function clock_sample(node: Pick<MoveNode, 'isWhiteMove' | 'cbAnnotations'>, letters: { white: string; black: string }): string {
  const seconds = node.cbAnnotations?.clk ?? 0;
  const hours = Math.floor(seconds / 3600);
  const minutes = Math.floor((seconds % 3600) / 60);
  return `${node.isWhiteMove ? letters.white : letters.black}${hours}${String(minutes).padStart(2, '0')}`;
}
