// One try at an exercise: the solver's moves judged against the main line, the other side's played for them.
import { START_FEN } from '../chess/position_key';
import { play_san, position, side_to_move } from '../chess/board_moves';
import type { ExerciseCategory } from '../endpoints/collections';
import type { MoveNode } from '../game/game_types';
import { build_tree_index } from '../game/tree_index';
import { moves_match } from './moves_match';

export interface ExerciseLine {
  start_fen: string;
  solver: 'white' | 'black';
  // The main line: the solution.
  moves: MoveNode[];
  // fens[k]: the position before move k, full FENs (nodes hold position keys only).
  fens: string[];
}

export function exercise_line(starting_fen: string | null, nodes: MoveNode[]): ExerciseLine {
  const start_fen = starting_fen ?? START_FEN;
  const moves: MoveNode[] = [];
  const fens = [start_fen];
  // A move the rules refuse ends the solution there.
  for (const node of build_tree_index(nodes).main_line) {
    const next = play_san(fens.at(-1)!, node.moveSan);
    if (!next) break;
    moves.push(node);
    fens.push(next.fen_after);
  }
  return { start_fen, solver: side_to_move(start_fen), moves, fens };
}

export interface ExerciseTry {
  // Index in `moves` of the next move to play.
  step: number;
  correct: number;
  status: 'playing' | 'solved' | 'failed';
  // How it ended: the book line, a mate of one's own, or a move that also forces mate.
  ending: 'book' | 'mate' | 'alternative' | null;
  played: { san: string; fen: string } | null;
}

export const first_try = (): ExerciseTry => ({ step: 0, correct: 0, status: 'playing', ending: null, played: null });

// The solver moves first: the solver is the side to move at the start.
export const solver_to_move = (step: number): boolean => step % 2 === 0;

// The solver's moves after step k, the move at k not counted.
export const solver_moves_left = (line: ExerciseLine, step: number): number => Math.floor((line.moves.length - 1 - step) / 2);

const is_mate_line = (line: ExerciseLine) => line.moves.at(-1)?.moveSan.includes('#') ?? false;
const accepts_mates = (category: ExerciseCategory) => category === 'tactics' || category === 'calculation';

export type Verdict =
  | { kind: 'correct' }
  | { kind: 'mate' }
  // Solved if the position after the move forces mate in `moves` more.
  | { kind: 'check-mate'; fen: string; moves: number }
  | { kind: 'wrong' };

export function judge(line: ExerciseLine, category: ExerciseCategory, step: number, san: string): Verdict {
  const expected = line.moves[step];
  if (!expected) return { kind: 'wrong' };
  if (moves_match(san, expected.moveSan)) return { kind: 'correct' };
  if (!accepts_mates(category)) return { kind: 'wrong' };
  const after = play_san(line.fens[step]!, san);
  if (!after) return { kind: 'wrong' };
  if (position(after.fen_after)?.isCheckmate()) return { kind: 'mate' };
  const left = solver_moves_left(line, step);
  return is_mate_line(line) && left >= 1 ? { kind: 'check-mate', fen: after.fen_after, moves: left } : { kind: 'wrong' };
}

// The try after a judged solver move; `forces` answers a 'check-mate' verdict.
export function after_move(line: ExerciseLine, state: ExerciseTry, san: string, verdict: Verdict, forces = false): ExerciseTry {
  const played = { san, fen: play_san(line.fens[state.step]!, san)?.fen_after ?? '' };
  switch (verdict.kind) {
    case 'correct': {
      const step = state.step + 1;
      const done = step >= line.moves.length;
      return { ...state, step, correct: state.correct + 1, status: done ? 'solved' : 'playing', ending: done ? 'book' : null };
    }
    case 'mate':
      return { ...state, correct: state.correct + 1, status: 'solved', ending: 'mate', played };
    case 'check-mate':
      return forces ? { ...state, correct: state.correct + 1, status: 'solved', ending: 'alternative', played } : { ...state, status: 'failed', played };
    case 'wrong':
      return { ...state, status: 'failed', played };
  }
}

// The other side's move, played for the solver.
export const reply = (line: ExerciseLine, state: ExerciseTry): ExerciseTry => {
  const step = state.step + 1;
  return step >= line.moves.length ? { ...state, step, status: 'solved', ending: 'book' } : { ...state, step };
};

export const attempt_of = (state: ExerciseTry) => ({ success: state.status === 'solved', correctMoves: state.correct, wrongMoves: state.status === 'failed' ? 1 : 0 });
