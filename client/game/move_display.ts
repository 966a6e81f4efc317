import { format_clock, format_clock_short } from '../chess/clock';
import type { ClockDisplay, MoveNode } from './game_types';
import type { TreeIndex } from './tree_index';

const MINUS = '\u2212';

// Evaluations are from White's point of view.
export function eval_text(ev: { cp?: number; mate?: number } | undefined): string | null {
  if (!ev) return null;
  if (typeof ev.mate === 'number') return ev.mate < 0 ? `#${MINUS}${-ev.mate}` : `#${ev.mate}`;
  if (typeof ev.cp !== 'number' || !Number.isFinite(ev.cp)) return null;
  const pawns = (Math.abs(ev.cp) / 100).toFixed(2);
  if (pawns === '0.00') return pawns;
  return (ev.cp > 0 ? '+' : MINUS) + pawns;
}

export function clock_text(index: TreeIndex, node: MoveNode, display: ClockDisplay, narrow: boolean, side_letter: { white: string; black: string } | null): string | null {
  const left = node.cbAnnotations?.clk;
  if (typeof left !== 'number') return null;
  const mode = narrow && display === 'hms' ? 'minutes' : display;
  let text: string | null;
  if (mode === 'hms') text = format_clock(left);
  else if (mode === 'minutes') text = format_clock_short(left);
  else {
    const earlier = mover_previous_clock(index, node);
    text = earlier === undefined ? format_clock_short(left) : `${format_clock_short(Math.max(0, earlier - left))}·${format_clock_short(left)}`;
  }
  if (text === null) return null;
  return side_letter ? `${node.isWhiteMove ? side_letter.white : side_letter.black} ${text}` : text;
}

// The same player's clock two plies earlier on this node's own path.
function mover_previous_clock(index: TreeIndex, node: MoveNode): number | undefined {
  const parent = node.parentId === null ? undefined : index.by_id.get(node.parentId);
  const earlier = parent?.parentId == null ? undefined : index.by_id.get(parent.parentId);
  const clk = earlier?.cbAnnotations?.clk;
  return typeof clk === 'number' ? clk : undefined;
}

export type CommentSegment = { text: string } | { game_id: string; text: string };

const GAME_LINK = /\[#(\d+)\]/g;

// "[#123]" links to game 123; the segments joined give back the comment unchanged.
export function comment_segments(text: string): CommentSegment[] {
  const segments: CommentSegment[] = [];
  let from = 0;
  for (const match of text.matchAll(GAME_LINK)) {
    if (match.index > from) segments.push({ text: text.slice(from, match.index) });
    segments.push({ game_id: match[1]!, text: match[0] });
    from = match.index + match[0].length;
  }
  if (from < text.length) segments.push({ text: text.slice(from) });
  return segments;
}

export function comment_folds(text: string): boolean {
  return text.length > 150 || text.split(/\r\n|\r|\n/).length > 3;
}

// A comment such as "W 1:23:45" (optionally followed by a number) written by some clock tools.
const CLOCK_COMMENT = /^\s*([WBN]) ?(\d+):([0-5]\d):([0-5]\d)(?:\.\d+|\s+\d+(?:\.\d+)?)?\s*$/;

export function compact_clock_comment(text: string): string | null {
  const match = CLOCK_COMMENT.exec(text);
  if (!match) return null;
  const seconds = Number(match[2]) * 3600 + Number(match[3]) * 60 + Number(match[4]);
  return `${match[1]}${Math.round(seconds / 60)}'`;
}

export const COMMENT_COLORS = { red: '#ef4444', orange: '#f59e0b', green: '#22c55e', blue: '#3b82f6', purple: '#a855f7' } as const;

export function comment_color(node: MoveNode, slot: 'before' | 'after'): string | null {
  const color = node.boardAnnotations?.commentColors?.[slot];
  return typeof color === 'string' && /^#[0-9a-fA-F]{6}$/.test(color) ? color : null;
}
