import { legal_dests } from '../chess/board_moves';

export interface EngineArrow {
  key: string;
  from: string;
  to: string;
  color: string;
  dashed: boolean;
}

// Each slot's best move, drawn when it is a legal move of the analysed position.
export function engine_arrows(slots: { id: string; color: string; first: string | undefined }[], fen: string, threat: boolean): EngineArrow[] {
  const dests = legal_dests(fen);
  return slots.flatMap(({ id, color, first }) => {
    if (!first || first.length < 4) return [];
    const from = first.slice(0, 2);
    const to = first.slice(2, 4);
    return (dests.get(from as never) ?? []).includes(to as never) ? [{ key: id, from, to, color, dashed: threat }] : [];
  });
}

export interface ArrowShape {
  key: string;
  color: string;
  dashed: boolean;
  // Board coordinates in squares from the top-left corner as the board is seen.
  x1: number;
  y1: number;
  x2: number;
  y2: number;
  stroke: number;
  head: { length: number; width: number };
}

const START_OFFSET = 0.34;
const TIP_SHORT = 0.08;
const SPACING = 0.26;
const PLAIN = { stroke: 0.13, head: { length: 0.42, width: 0.4 } };
const THIN = { stroke: 0.085, head: { length: 0.32, width: 0.24 } };

function centre(square: string, orientation: 'white' | 'black') {
  const file = square.charCodeAt(0) - 97;
  const rank = Number(square[1]) - 1;
  return orientation === 'white' ? { x: file + 0.5, y: 7 - rank + 0.5 } : { x: 7 - file + 0.5, y: rank + 0.5 };
}

// Arrows leaving one square the same way lie side by side, thinner, instead of on top of each other.
export function arrow_shapes(arrows: EngineArrow[], orientation: 'white' | 'black'): ArrowShape[] {
  const placed = arrows.map((arrow) => {
    const a = centre(arrow.from, orientation);
    const b = centre(arrow.to, orientation);
    const length = Math.hypot(b.x - a.x, b.y - a.y);
    const ux = (b.x - a.x) / length;
    const uy = (b.y - a.y) / length;
    return { arrow, a, b, ux, uy, group: `${arrow.from}:${ux.toFixed(2)}:${uy.toFixed(2)}` };
  });
  const groups = new Map<string, number>();
  for (const { group } of placed) groups.set(group, (groups.get(group) ?? 0) + 1);
  const seen = new Map<string, number>();
  return placed.map(({ arrow, a, b, ux, uy, group }) => {
    const size = groups.get(group) ?? 1;
    const index = seen.get(group) ?? 0;
    seen.set(group, index + 1);
    const shift = (index - (size - 1) / 2) * SPACING;
    // Perpendicular to the arrow.
    const px = -uy * shift;
    const py = ux * shift;
    const look = size > 1 ? THIN : PLAIN;
    return {
      key: arrow.key,
      color: arrow.color,
      dashed: arrow.dashed,
      x1: a.x + ux * START_OFFSET + px,
      y1: a.y + uy * START_OFFSET + py,
      x2: b.x - ux * TIP_SHORT + px,
      y2: b.y - uy * TIP_SHORT + py,
      ...look,
    };
  });
}
