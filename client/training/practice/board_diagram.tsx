import { memo, type CSSProperties } from 'react';
import type { BoardLook, PieceColor, PieceRole } from '../../board/board_look';

const SQUARES = 'repeating-conic-gradient(var(--dark) 0 25%, var(--light) 0 50%)';

export interface DiagramPiece {
  color: PieceColor;
  role: PieceRole;
  // Column and row from the top-left corner as the user sees the board.
  x: number;
  y: number;
}

export function diagram_pieces(fen: string, orientation: 'white' | 'black'): DiagramPiece[] {
  const flip = orientation === 'black';
  const pieces: DiagramPiece[] = [];
  (fen.split(' ')[0] ?? '').split('/').forEach((rank, row) => {
    let file = 0;
    for (const c of rank) {
      if (/\d/.test(c)) {
        file += Number(c);
        continue;
      }
      pieces.push({ color: c === c.toUpperCase() ? 'w' : 'b', role: c.toLowerCase() as PieceRole, x: flip ? 7 - file : file, y: flip ? 7 - row : row });
      file += 1;
    }
  });
  return pieces;
}

// A still picture of a position in one element: each piece is a background layer over the squares' pattern,
// so hundreds of diagrams on a page cost one node each.
export const BoardDiagram = memo(function BoardDiagram({ fen, orientation, look }: { fen: string; orientation: 'white' | 'black'; look: BoardLook }) {
  const pieces = diagram_pieces(fen, orientation);
  const images = pieces.map((p) => `url("${look.piece_url(p.color, p.role)}")`);
  // With a layer an eighth of the board wide, n/7 of the free room puts it on the n-th square.
  const places = pieces.map((p) => `${(p.x * 100) / 7}% ${(p.y * 100) / 7}%`);
  const style = {
    '--light': look.squares.light,
    '--dark': look.squares.dark,
    backgroundImage: [...images, SQUARES].join(','),
    backgroundPosition: [...places, '0 0'].join(','),
    backgroundSize: [...images.map(() => '12.5% 12.5%'), '25% 25%'].join(','),
    backgroundRepeat: [...images.map(() => 'no-repeat'), 'repeat'].join(','),
  } as CSSProperties;
  return <div className="practice-diagram" data-orientation={orientation} style={style} aria-hidden />;
});
