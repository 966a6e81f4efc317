import { uci_line_to_san } from '../chess/board_moves';
import { fen_fields } from '../chess/position_key';

const SHOWN_MOVES = 16;

export interface ShownMove {
  number: string | null;
  san: string;
}

// A line's moves as shown, numbered from the position: "12." before White's, "12…" before a first Black move.
export function line_moves(fen: string, line: { uci: string[]; san: string[] }, limit = SHOWN_MOVES): ShownMove[] {
  const converted = uci_line_to_san(fen, line.uci, limit);
  if (converted.length >= line.san.length) return converted.map((move, index) => ({ number: move.isWhite ? `${move.moveNumber}.` : index === 0 ? `${move.moveNumber}…` : null, san: move.san }));
  // The stored SAN is the longer: number it from the FEN alone.
  const fields = fen_fields(fen);
  let number = Number(fields[5]) > 0 ? Number(fields[5]) : 1;
  let white = fields[1] !== 'b';
  return line.san.slice(0, limit).map((san, index) => {
    const shown = { number: white ? `${number}.` : index === 0 ? `${number}…` : null, san };
    if (!white) number += 1;
    white = !white;
    return shown;
  });
}
