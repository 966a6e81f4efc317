import { fen_fields } from '../chess/position_key';
import type { EngineLine } from './engine_types';

export interface Playability {
  level: 0 | 1 | 2 | 3;
  good: number;
  total: number;
  // Every line shown keeps the score: asking for more lines might find more.
  atLeast: boolean;
}

const MIN_DEPTH = 12;
const TOLERANCE = 0.05;
const LOST = 0.15;

function expected_score(line: EngineLine, side: number): number | null {
  if (line.mate !== null) return line.mate === 0 ? null : line.mate * side > 0 ? 1 : 0;
  if (line.cp === null) return null;
  return 1 / (1 + Math.exp(-0.00368208 * line.cp * side));
}

// How many moves keep the evaluation for the side to move.
export function playability(lines: EngineLine[], fen: string): Playability | null {
  const deep = lines.filter((line) => line.depth >= MIN_DEPTH);
  const best = deep.find((line) => line.multipv === 1);
  if (!best) return null;
  const side = fen_fields(fen)[1] === 'b' ? -1 : 1;
  if (best.mate !== null && expected_score(best, side) === 0) return null;
  const values = deep.map((line) => expected_score(line, side)).filter((value): value is number => value !== null);
  if (values.length < 2) return null;
  const top = Math.max(...values);
  if (top < LOST) return null;
  const good = values.filter((value) => value >= top - TOLERANCE - 1e-9).length;
  const total = values.length;
  const level = good <= 1 ? 0 : good === 2 ? 1 : good >= 5 || good === total ? 3 : 2;
  return { level, good, total, atLeast: good === total };
}
