// Drawing a position onto a canvas, for copied images and the share preview.
const GLYPHS: Record<string, string> = { k: '♚', q: '♛', r: '♜', b: '♝', n: '♞', p: '♟' };
const LIGHT = '#f0d9b5';
const DARK = '#b58863';

export function draw_board(ctx: CanvasRenderingContext2D, fen: string, x: number, y: number, size: number, orientation: 'white' | 'black') {
  const cell = size / 8;
  const rows = (fen.split(' ')[0] ?? '').split('/');
  for (let row = 0; row < 8; row++) {
    for (let col = 0; col < 8; col++) {
      ctx.fillStyle = (row + col) % 2 === 0 ? LIGHT : DARK;
      ctx.fillRect(x + col * cell, y + row * cell, cell, cell);
    }
  }
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.font = `${Math.round(cell * 0.82)}px 'DejaVu Sans', 'Noto Sans Symbols 2', serif`;
  rows.forEach((rank, r) => {
    let file = 0;
    for (const c of rank) {
      if (/\d/.test(c)) {
        file += Number(c);
        continue;
      }
      const col = orientation === 'white' ? file : 7 - file;
      const row = orientation === 'white' ? r : 7 - r;
      const cx = x + col * cell + cell / 2;
      const cy = y + row * cell + cell / 2 + cell * 0.04;
      const glyph = GLYPHS[c.toLowerCase()] ?? '';
      // Solid glyphs for both sides, filled and outlined so white pieces read on light squares.
      ctx.lineWidth = cell * 0.04;
      ctx.strokeStyle = c === c.toUpperCase() ? '#000' : '#fff';
      ctx.fillStyle = c === c.toUpperCase() ? '#fff' : '#000';
      ctx.strokeText(glyph, cx, cy);
      ctx.fillText(glyph, cx, cy);
      file += 1;
    }
  });
}

export function board_canvas(fen: string, orientation: 'white' | 'black', size = 640): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = size;
  canvas.height = size;
  const ctx = canvas.getContext('2d');
  if (ctx) draw_board(ctx, fen, 0, 0, size, orientation);
  return canvas;
}

export const canvas_blob = (canvas: HTMLCanvasElement, type: string, quality?: number) =>
  new Promise<Blob>((resolve, reject) => canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('canvas'))), type, quality));
