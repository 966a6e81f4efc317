import { memo } from 'react';
import { useBoardLook } from '../../board/use_board_look';
import type { PieceColor, PieceRole } from '../../board/board_look';

// A still picture of a position: one SVG with the squares and the pieces, cheap enough for hundreds on a page.
export const BoardDiagram = memo(function BoardDiagram({ fen, orientation }: { fen: string; orientation: 'white' | 'black' }) {
  const look = useBoardLook();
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
    <svg viewBox="0 0 8 8" className="practice-diagram" role="img" aria-hidden shapeRendering="crispEdges">
      <rect width="8" height="8" fill={look.squares.light} />
      {Array.from({ length: 32 }, (_, i) => {
        const row = Math.floor(i / 4);
        const col = (i % 4) * 2 + ((row + 1) % 2);
        return <rect key={i} x={col} y={row} width="1" height="1" fill={look.squares.dark} />;
      })}
      {pieces.map((piece) => (
        <image key={piece.key} href={piece.href} x={piece.x} y={piece.y} width="1" height="1" />
      ))}
    </svg>
  );
});
