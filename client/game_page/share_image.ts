import type { BoardLook } from '../board/board_look';
import type { GameHeader } from '../game/game_types';
import { draw_board } from './board_image';

export const SHARE_WIDTH = 1200;
export const SHARE_HEIGHT = 630;
const MARGIN = 35;

// Splits a name into at most two lines that fit the width.
function name_lines(ctx: CanvasRenderingContext2D, name: string, width: number): string[] {
  const words = name.split(/\s+/);
  const lines: string[] = [];
  let line = '';
  for (const word of words) {
    const next = line ? `${line} ${word}` : word;
    if (ctx.measureText(next).width > width && line) {
      lines.push(line);
      line = word;
    } else line = next;
  }
  if (line) lines.push(line);
  if (lines.length <= 2) return lines;
  return [lines[0] ?? '', `${lines.slice(1).join(' ').slice(0, 40)}…`];
}

// The picture a shared link shows: board left, players right, event and year under them, product name at the foot.
export async function draw_share_image(ctx: CanvasRenderingContext2D, game: GameHeader, fen: string, orientation: 'white' | 'black', look: BoardLook) {
  ctx.fillStyle = '#ffffff';
  ctx.fillRect(0, 0, SHARE_WIDTH, SHARE_HEIGHT);
  const board = SHARE_HEIGHT - 2 * MARGIN;
  await draw_board(ctx, fen, MARGIN, MARGIN, board, orientation, look);
  const left = MARGIN * 2 + board;
  const width = SHARE_WIDTH - left - MARGIN;
  let y = 110;
  ctx.textAlign = 'left';
  ctx.textBaseline = 'alphabetic';
  for (const [name, square] of [
    [game.white ?? '?', '#ffffff'],
    [game.black ?? '?', '#111111'],
  ] as const) {
    ctx.font = 'bold 44px system-ui, sans-serif';
    ctx.fillStyle = square;
    ctx.strokeStyle = '#111111';
    ctx.lineWidth = 2;
    ctx.fillRect(left, y - 30, 28, 28);
    ctx.strokeRect(left, y - 30, 28, 28);
    ctx.fillStyle = '#111111';
    for (const line of name_lines(ctx, name, width - 44)) {
      ctx.fillText(line, left + 44, y);
      y += 54;
    }
    y += 24;
  }
  const year = game.gameDate?.slice(0, 4).replace(/\?/g, '');
  const subtitle = [game.event, year].filter(Boolean).join(' · ');
  if (subtitle) {
    ctx.font = '30px system-ui, sans-serif';
    ctx.fillStyle = '#555555';
    ctx.fillText(subtitle.slice(0, 60), left, y + 10);
  }
  ctx.font = 'bold 34px system-ui, sans-serif';
  ctx.fillStyle = '#2563eb';
  ctx.fillText('Quillmate', left, SHARE_HEIGHT - MARGIN - 10);
}

export async function share_image_data_url(game: GameHeader, fen: string, orientation: 'white' | 'black', look: BoardLook): Promise<string> {
  const canvas = document.createElement('canvas');
  canvas.width = SHARE_WIDTH;
  canvas.height = SHARE_HEIGHT;
  const ctx = canvas.getContext('2d');
  if (ctx) await draw_share_image(ctx, game, fen, orientation, look);
  return canvas.toDataURL('image/jpeg', 0.86);
}
