import { nag_glyph, split_nags } from '../chess/nags';
import type { BoardAnnotations, MoveNode } from './game_types';

const RED = '#eb4034';
const GREEN = '#34c759';
const BLUE = '#3b82f6';
const YELLOW = '#facc15';
const OTHER = '#888888';

const PGN_ALPHA = 0.45;
const USER_ALPHA = 0.55;

const COLOR_NAMES: Record<string, string> = { r: RED, red: RED, g: GREEN, green: GREEN, b: BLUE, blue: BLUE, y: YELLOW, yellow: YELLOW };

// PGN uses the letters R, G, B, Y; the user's drawings may also hold hex colours or brush names.
function to_hex(color: string): string {
  if (/^#[0-9a-fA-F]{6}$/.test(color)) return color.toLowerCase();
  return COLOR_NAMES[color.trim().toLowerCase()] ?? OTHER;
}

const SQUARE = /^[a-h][1-8]$/;

export interface BoardArrow {
  from: string;
  to: string;
  color: string;
}

export interface BoardSquare {
  sq: string;
  color: string;
  alpha: number;
}

export function board_shapes(node: MoveNode | null): { arrows: BoardArrow[]; squares: BoardSquare[] } {
  const arrows = new Map<string, BoardArrow>();
  const squares = new Map<string, BoardSquare>();
  const add_arrow = (from: string, to: string, color: string) => {
    if (SQUARE.test(from) && SQUARE.test(to) && from !== to) arrows.set(`${from}${to}`, { from, to, color: to_hex(color) });
  };
  const add_square = (sq: string, color: string, alpha: number) => {
    if (SQUARE.test(sq) && color) squares.set(sq, { sq, color: to_hex(color), alpha });
  };
  // The user's drawings come second so that they replace PGN ones on the same squares.
  for (const arrow of node?.cbAnnotations?.arrows ?? []) add_arrow(arrow.from, arrow.to, arrow.color);
  for (const square of node?.cbAnnotations?.squares ?? []) add_square(square.sq, square.color, PGN_ALPHA);
  for (const [from, to, color] of node?.boardAnnotations?.arrows ?? []) add_arrow(from, to, color);
  for (const [sq, color] of Object.entries(node?.boardAnnotations?.squares ?? {})) add_square(sq, color, USER_ALPHA);
  return { arrows: [...arrows.values()], squares: [...squares.values()] };
}

// Right-click on a square steps through these; null clears it.
export const SQUARE_CYCLE: readonly (string | null)[] = [RED, GREEN, BLUE, YELLOW, null];

export function next_square_color(current: string | undefined): string | null {
  const at = SQUARE_CYCLE.indexOf(current === undefined ? null : current.toLowerCase());
  return SQUARE_CYCLE[(at + 1) % SQUARE_CYCLE.length] ?? null;
}

export function drawings_payload(arrows: [string, string, string][], squares: Record<string, string>, comment_colors: BoardAnnotations['commentColors'] | null | undefined): BoardAnnotations | null {
  const colors = Object.fromEntries(Object.entries(comment_colors ?? {}).filter(([, color]) => color));
  const has_colors = Object.keys(colors).length > 0;
  if (arrows.length === 0 && Object.keys(squares).length === 0) return has_colors ? { commentColors: colors } : null;
  return has_colors ? { arrows, squares, commentColors: colors } : { arrows, squares };
}

export interface GlyphBadge {
  glyph: string;
  color: string;
}

const QUALITY_COLORS: Record<number, string> = { 1: '#16a34a', 3: '#16a34a', 2: '#dc2626', 4: '#dc2626' };
const QUALITY_OTHER = '#e0a800';
const EVALUATION_COLOR = '#3b82f6';

// Badges drawn on the destination square of the current move; null when there is nothing to draw.
export function glyph_badges(node: MoveNode | null, show: boolean): { square: string; quality: GlyphBadge | null; evaluation: GlyphBadge | null } | null {
  if (!show || !node) return null;
  const square = destination(node);
  if (!square) return null;
  const { quality, evaluation } = split_nags(node.nag, node.nag2);
  const quality_glyph = quality === null ? '' : nag_glyph(quality);
  const evaluation_glyph = evaluation === null ? '' : nag_glyph(evaluation);
  if (!quality_glyph && !evaluation_glyph) return null;
  return {
    square,
    quality: quality_glyph ? { glyph: quality_glyph, color: QUALITY_COLORS[quality!] ?? QUALITY_OTHER } : null,
    evaluation: evaluation_glyph ? { glyph: evaluation_glyph, color: EVALUATION_COLOR } : null,
  };
}

// Castling may be written king-takes-rook ("e1h1"); the king still lands on the g or c file.
function destination(node: MoveNode): string | null {
  const to = node.moveUci.slice(2, 4);
  if (!SQUARE.test(to)) return null;
  if (node.moveSan.startsWith('O-O')) return `${node.moveSan.startsWith('O-O-O') ? 'c' : 'g'}${to[1]}`;
  return to;
}
