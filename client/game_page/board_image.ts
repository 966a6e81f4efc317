import type { BoardLook, PieceColor, PieceRole } from '../board/board_look';

// Drawing a position onto a canvas, for copied images and the share preview, in the user's board look.

const loaded = new Map<string, Promise<HTMLImageElement>>();

// Each picture is fetched once; a failed one is tried again next time.
function load_image(url: string): Promise<HTMLImageElement> {
  let image = loaded.get(url);
  if (!image) {
    image = new Promise<HTMLImageElement>((resolve, reject) => {
      const element = new Image();
      element.onload = () => resolve(element);
      element.onerror = () => reject(new Error(`${url} could not be loaded`));
      element.src = url;
    });
    image.catch(() => loaded.delete(url));
    loaded.set(url, image);
  }
  return image;
}

interface PlacedPiece {
  color: PieceColor;
  role: PieceRole;
  col: number;
  row: number;
}

// The pieces of a FEN's placement with their cells as seen from `orientation`.
function placed_pieces(fen: string, orientation: 'white' | 'black'): PlacedPiece[] {
  const pieces: PlacedPiece[] = [];
  (fen.split(' ')[0] ?? '').split('/').forEach((rank, r) => {
    let file = 0;
    for (const c of rank) {
      if (/\d/.test(c)) {
        file += Number(c);
        continue;
      }
      const flip = orientation === 'black';
      pieces.push({ color: c === c.toUpperCase() ? 'w' : 'b', role: c.toLowerCase() as PieceRole, col: flip ? 7 - file : file, row: flip ? 7 - r : r });
      file += 1;
    }
  });
  return pieces;
}

export async function draw_board(ctx: CanvasRenderingContext2D, fen: string, x: number, y: number, size: number, orientation: 'white' | 'black', look: BoardLook) {
  const pieces = placed_pieces(fen, orientation);
  const images = await Promise.all(pieces.map((piece) => load_image(look.piece_url(piece.color, piece.role))));
  const cell = size / 8;
  for (let row = 0; row < 8; row++) {
    for (let col = 0; col < 8; col++) {
      ctx.fillStyle = (row + col) % 2 === 0 ? look.squares.light : look.squares.dark;
      ctx.fillRect(x + col * cell, y + row * cell, cell, cell);
    }
  }
  pieces.forEach((piece, index) => ctx.drawImage(images[index]!, x + piece.col * cell, y + piece.row * cell, cell, cell));
}

export async function board_png(fen: string, orientation: 'white' | 'black', look: BoardLook, size = 640): Promise<Blob> {
  const canvas = document.createElement('canvas');
  canvas.width = size;
  canvas.height = size;
  const ctx = canvas.getContext('2d');
  if (ctx) await draw_board(ctx, fen, 0, 0, size, orientation, look);
  return new Promise<Blob>((resolve, reject) => canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('canvas'))), 'image/png'));
}
