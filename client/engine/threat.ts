import { in_check } from '../chess/board_moves';
import { fen_fields } from '../chess/position_key';
import { parseFen } from 'chessops/fen';
import { Chess } from 'chessops/chess';

// The same position with the other side to move: what would the opponent do if it were their turn.
export function threat_fen(fen: string): string | null {
  const fields = fen_fields(fen);
  if (fields.length < 4 || parseFen(fen.trim()).isErr || in_check(fen)) return null;
  const [board, side, castling] = fields;
  const fullmove = Number(fields[5]);
  const number = Number.isInteger(fullmove) && fullmove > 0 ? fullmove : 1;
  const flipped = `${board} ${side === 'w' ? 'b' : 'w'} ${castling} - 0 ${side === 'w' ? number : number + 1}`;
  const setup = parseFen(flipped);
  return setup.isOk && Chess.fromSetup(setup.value).isOk ? flipped : null;
}
