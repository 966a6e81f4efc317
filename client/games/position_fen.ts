import { Chess } from 'chessops/chess';
import { makeFen, parseFen } from 'chessops/fen';

// A legal position written out in full, or null; only the placement may be given.
export function legal_fen(text: string): string | null {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  const setup = parseFen(trimmed);
  if (setup.isErr) return null;
  const chess = Chess.fromSetup(setup.value);
  return chess.isErr ? null : makeFen(chess.value.toSetup());
}
