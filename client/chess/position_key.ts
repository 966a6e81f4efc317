export const START_FEN = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';
export const START_KEY = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -';

export function fen_fields(fen: string): string[] {
  const trimmed = fen.trim();
  return trimmed === '' ? [] : trimmed.split(/\s+/);
}

// Move counters never split a position: nodes, statistics and look-ups compare these keys.
export function position_key(fen: string): string {
  return fen_fields(fen).slice(0, 4).join(' ');
}

// Without the en-passant square, for matching where that difference must not split positions.
export function loose_position_key(fen: string): string {
  return fen_fields(fen).slice(0, 3).join(' ');
}

export function same_position_loose(a: string, b: string): boolean {
  return loose_position_key(a) === loose_position_key(b);
}

const DIGITS = /^\d+$/;

// Stored starting FENs sometimes carry junk counters that the rules library refuses.
export function repair_fen(fen: string): string {
  const fields = fen_fields(fen);
  if (fields.length !== 6) return fen;
  const [halfmoves, fullmoves] = [fields[4] ?? '', fields[5] ?? ''];
  const halfmoves_ok = DIGITS.test(halfmoves);
  const fullmoves_ok = DIGITS.test(fullmoves) && Number(fullmoves) > 0;
  if (halfmoves_ok && fullmoves_ok) return fen;
  return [...fields.slice(0, 4), halfmoves_ok ? halfmoves : '0', fullmoves_ok ? fullmoves : '1'].join(' ');
}

// A node's key completed for the engine or the board; the node tells whose move comes next.
export function full_fen(key_or_fen: string, node?: { moveNumber: number; isWhiteMove: boolean } | null): string {
  const fields = fen_fields(key_or_fen);
  if (!node) return fields.length >= 6 ? key_or_fen : [...fields.slice(0, 4), '0', '1'].join(' ');
  const next_move_number = node.isWhiteMove ? node.moveNumber : node.moveNumber + 1;
  return [...fields.slice(0, 4), '0', String(next_move_number)].join(' ');
}
