import { memo, type CSSProperties } from 'react';
import type { BoardLook, PieceColor, PieceRole } from '../../board/board_look';

// A still picture of a position: the squares are the element's background and each piece one image, so
// hundreds of them on a page stay cheap.
export const BoardDiagram = memo(function BoardDiagram({ fen, orientation, look }: { fen: string; orientation: 'white' | 'black'; look: BoardLook }) {
  const flip = orientation === 'black';
  const pieces: { key: string; href: string; x: number; y: number }[] = [];
  (fen.split(' ')[0] ?? '').split('/').forEach((rank, row) => {
    let file = 0;
    for (const c of rank) {
      if (/\d/.test(c)) {
        file += Number(c);
        continue;
      }
      const color: PieceColor = c === c.toUpperCase() ? 'w' : 'b';
      pieces.push({ key: `${file}${row}`, href: look.piece_url(color, c.toLowerCase() as PieceRole), x: flip ? 7 - file : file, y: flip ? 7 - row : row });
      file += 1;
    }
  });
  return (
    <svg viewBox="0 0 8 8" className="practice-diagram" style={{ '--light': look.squares.light, '--dark': look.squares.dark } as CSSProperties} aria-hidden>
      {pieces.map((piece) => (
        <image key={piece.key} href={piece.href} x={piece.x} y={piece.y} width="1" height="1" />
      ))}
    </svg>
  );
});
