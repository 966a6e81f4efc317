import { makeFen } from 'chessops/fen';
import { opposite } from 'chessops/util';
import { position } from '../../chess/board_moves';
import { fen_fields, loose_position_key } from '../../chess/position_key';
import type { Goal, Side } from './practice_catalogue';

export type EndReason = 'checkmate' | 'stalemate' | 'insufficient' | 'repetition' | 'draw' | 'resign' | 'flag';
export type Result = '1-0' | '0-1' | '1/2-1/2';

export interface GameEnd {
  result: Result;
  reason: EndReason;
}

const win_for = (side: Side): Result => (side === 'w' ? '1-0' : '0-1');
const DRAW: Result = '1/2-1/2';

// After a move, by the rules alone. `fens` runs from the start position to the one just reached.
export function end_by_rules(fens: string[]): GameEnd | null {
  const last = fens[fens.length - 1];
  const pos = last ? position(last) : null;
  if (!last || !pos) return null;
  if (pos.isCheckmate()) return { result: win_for(opposite(pos.turn) === 'white' ? 'w' : 'b'), reason: 'checkmate' };
  if (pos.isStalemate()) return { result: DRAW, reason: 'stalemate' };
  if (pos.isInsufficientMaterial()) return { result: DRAW, reason: 'insufficient' };
  const key = loose_position_key(makeFen(pos.toSetup()));
  if (fens.filter((fen) => loose_position_key(fen) === key).length >= 3) return { result: DRAW, reason: 'repetition' };
  if (pos.halfmoves >= 100) return { result: DRAW, reason: 'draw' };
  return null;
}

export const resigned = (user: Side): GameEnd => ({ result: win_for(user === 'w' ? 'b' : 'w'), reason: 'resign' });

// Running out of time loses, unless the other side has nothing left to mate with.
export function out_of_time(side: Side, fen: string): GameEnd {
  const other = side === 'w' ? 'black' : 'white';
  const pos = position(fen);
  return { result: pos?.hasInsufficientMaterial(other) ? DRAW : win_for(other === 'white' ? 'w' : 'b'), reason: 'flag' };
}

export type Verdict = 'won' | 'held' | 'missed' | null;

// Holding a draw is reached by a win too.
export function verdict(goal: Goal, result: Result, user: Side): Verdict {
  if (goal === 'play') return null;
  const won = result === win_for(user);
  if (goal === 'win') return won ? 'won' : 'missed';
  return won || result === DRAW ? 'held' : 'missed';
}

// "Random" is White after a game of an even number of half-moves (or none), else Black.
export const random_side = (previous_plies: number | null): Side => ((previous_plies ?? 0) % 2 === 0 ? 'w' : 'b');

export interface NumberedMove {
  number: string | null; // "12." before a White move, "12…" before a first Black move
  san: string;
}

export function numbered_moves(start_fen: string, sans: string[]): NumberedMove[] {
  const fields = fen_fields(start_fen);
  let number = Number(fields[5]) || 1;
  let white = fields[1] !== 'b';
  return sans.map((san, index) => {
    const label = white ? `${number}.` : index === 0 ? `${number}…` : null;
    if (!white) number += 1;
    white = !white;
    return { number: label, san };
  });
}
