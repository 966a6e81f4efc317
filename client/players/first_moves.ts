import type { PrepFirstMoves } from '../preferences/preferences';

export const OLD_FIRST_MOVES_KEY = 'qmPrepFirstMoves';
const MAX_MOVES = 10;
const MAX_KEYS = 20;

export const NO_FIRST_MOVES: PrepFirstMoves = { white: [], black: {} };

// A SAN without its marks, or null when it cannot be a move.
export function clean_san(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  const san = value.replace(/[!?+#]/g, '');
  return /^[A-Za-z0-9]{2,6}$/.test(san) ? san : null;
}

function clean_list(value: unknown): string[] {
  if (!Array.isArray(value)) return [];
  const moves = value.map(clean_san).filter((san): san is string => san !== null);
  return [...new Set(moves)].slice(0, MAX_MOVES);
}

export function sanitize_first_moves(value: unknown): PrepFirstMoves {
  if (!value || typeof value !== 'object') return NO_FIRST_MOVES;
  const raw = value as Record<string, unknown>;
  const black: Record<string, string[]> = {};
  const replies = raw.black && typeof raw.black === 'object' ? Object.entries(raw.black as Record<string, unknown>) : [];
  for (const [move, list] of replies) {
    const key = clean_san(move);
    if (key === null || key in black) continue;
    if (Object.keys(black).length >= MAX_KEYS) break;
    black[key] = clean_list(list);
  }
  return { white: clean_list(raw.white), black };
}

// "e4:c5|e5,d4:Nf6": sorted keys, each with its replies.
export function encode_replies(black: Record<string, string[]>): string {
  return Object.keys(black)
    .sort()
    .filter((key) => black[key]!.length > 0)
    .map((key) => `${key}:${black[key]!.join('|')}`)
    .join(',');
}

// The moves left on after pressing one chip, in the answer's order; null when the press changes nothing.
export function toggle_move(offered: { san: string; on: boolean }[], move: string): string[] | null {
  const on = new Set(offered.filter((option) => option.on).map((option) => option.san));
  if (on.has(move)) on.delete(move);
  else on.add(move);
  if (on.size === 0) return null;
  return offered.map((option) => option.san).filter((san) => on.has(san));
}

// The device's older list of White first moves is adopted only while the account has none.
export function take_old_first_moves(storage: Pick<Storage, 'getItem' | 'removeItem'>, current: PrepFirstMoves): PrepFirstMoves | null {
  const text = storage.getItem(OLD_FIRST_MOVES_KEY);
  if (text === null) return null;
  storage.removeItem(OLD_FIRST_MOVES_KEY);
  if (current.white.length > 0) return null;
  let list: unknown = null;
  try {
    list = JSON.parse(text);
  } catch {
    return null;
  }
  const white = clean_list(list);
  return white.length > 0 ? { ...current, white } : null;
}
