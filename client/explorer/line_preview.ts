// The most played line after a move, fetched one position at a time.
import { play_san } from '../chess/board_moves';
import type { PositionStats } from '../endpoints/positions';

export const PREVIEW_MOVES = 6;

// Stops at a position without games (or a move the board refuses); a failed request ends the line too.
export async function preview_line(fen_after: string, stats: (fen: string) => Promise<PositionStats>): Promise<string[]> {
  const line: string[] = [];
  let fen = fen_after;
  while (line.length < PREVIEW_MOVES) {
    const answer = await stats(fen);
    const best = answer.nextMoves.reduce<PositionStats['nextMoves'][number] | undefined>((top, move) => (!top || move.count > top.count ? move : top), undefined);
    if (!best || best.count === 0) break;
    const played = play_san(fen, best.san);
    if (!played) break;
    line.push(played.san);
    fen = played.fen_after;
  }
  return line;
}
