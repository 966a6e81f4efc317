import { describe, expect, it } from 'vitest';
import { position } from '../chess/board_moves';
import type { ExerciseCategory } from '../endpoints/collections';
import { make_line } from '../game/testing_nodes';
import { forces_mate } from './exercise_mate';
import { after_move, attempt_of, exercise_line, first_try, judge, reply, solver_to_move, type ExerciseLine, type ExerciseTry } from './exercise_solve';

// Qh7+ Kf8 Qh8#; Rh8+ also mates next move, Qg6 does not.
const MATE_FEN = '6k1/5pp1/3P4/8/8/3Q4/7R/1B4K1 w - - 0 1';
const MATE_LINE = exercise_line(MATE_FEN, make_line(['Qh7+', 'Kf8', 'Qh8#']));
// A first-move mate other than the book's: Re8# beside Qh7+ Kf8 Qh8#.
const RE8_LINE = exercise_line('6k1/5pp1/3P4/8/8/3Q4/8/1B2R1K1 w - - 0 1', make_line(['Qh7+', 'Kf8', 'Qh8#']));
// Black to move: the board faces Black and Black's moves are judged.
const BLACK_LINE = exercise_line('r5k1/8/8/8/8/8/P4PPP/6K1 b - - 0 1', make_line(['Re8', 'a3', 'Re1#']));

// Plays the solver's moves as the screen does: replies at once, a 'check-mate' verdict answered by forces_mate.
function solve(line: ExerciseLine, category: ExerciseCategory, sans: string[]): ExerciseTry {
  let state = first_try();
  for (const san of sans) {
    const verdict = judge(line, category, state.step, san);
    const forces = verdict.kind === 'check-mate' && forces_mate(position(verdict.fen)!, verdict.moves);
    state = after_move(line, state, san, verdict, forces);
    if (state.status === 'playing' && !solver_to_move(state.step)) state = reply(line, state);
  }
  return state;
}

describe('solving an exercise', () => {
  it('follows the book with automatic replies, accepting less disambiguation', () => {
    expect(MATE_LINE.solver).toBe('white');
    expect(BLACK_LINE.solver).toBe('black');
    const state = solve(MATE_LINE, 'endgames', ['Qh7', 'Qh8']);
    expect(state).toMatchObject({ status: 'solved', ending: 'book', correct: 2, step: 3 });
    expect(attempt_of(state)).toEqual({ success: true, correctMoves: 2, wrongMoves: 0 });
    expect(solve(BLACK_LINE, 'tactics', ['Re8', 'Re1#'])).toMatchObject({ status: 'solved', correct: 2 });
  });

  it.each([
    ['tactics', ['Rh8+'], 'solved', 'alternative'],
    ['calculation', ['Rh8+'], 'solved', 'alternative'],
    ['endgames', ['Rh8+'], 'failed', null],
    ['strategy', ['Rh8+'], 'failed', null],
    ['tactics', ['Qg6'], 'failed', null],
    ['tactics', ['Qh7+', 'Rh8+'], 'failed', null],
  ] as const)('in %s judges %j as %s', (category, sans, status, ending) => {
    expect(solve(MATE_LINE, category, [...sans])).toMatchObject({ status, ending });
  });

  it('takes a first-move mate other than the book move in calculation at once, and not in endgames', () => {
    const mate = solve(RE8_LINE, 'calculation', ['Re8#']);
    expect(mate).toMatchObject({ status: 'solved', ending: 'mate', played: { san: 'Re8#' } });
    expect(position(mate.played!.fen)!.isCheckmate()).toBe(true);
    expect(solve(RE8_LINE, 'endgames', ['Re8#'])).toMatchObject({ status: 'failed', played: { san: 'Re8#' } });
  });

  it('fails at the step of the wrong move, counting the correct moves before it', () => {
    const state = solve(MATE_LINE, 'endgames', ['Qh7+', 'Qh6']);
    expect(state).toMatchObject({ status: 'failed', step: 2, correct: 1, played: { san: 'Qh6' } });
    expect(attempt_of(state)).toEqual({ success: false, correctMoves: 1, wrongMoves: 1 });
  });

  it('keeps a solution to its legal moves', () => {
    expect(exercise_line(MATE_FEN, make_line(['Qh7+', 'Kh8', 'Qh8#'])).moves.map((m) => m.moveSan)).toEqual(['Qh7+']);
    expect(exercise_line(null, make_line(['e4'])).fens[1]).toBe('rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1');
  });
});
