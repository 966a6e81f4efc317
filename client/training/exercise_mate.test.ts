import { describe, expect, it } from 'vitest';
import { play_san, position } from '../chess/board_moves';
import { forces_mate } from './exercise_mate';

const after = (fen: string, san: string) => position(play_san(fen, san)!.fen_after)!;

const MATE_FEN = '6k1/5pp1/3P4/8/8/3Q4/7R/1B4K1 w - - 0 1';
const STALEMATE_FEN = '7k/5K2/8/8/8/8/8/6Q1 w - - 0 1';

describe('whether a move forces mate', () => {
  it.each([
    [MATE_FEN, 'Rh8+', 1, true],
    [MATE_FEN, 'Qh7+', 1, true],
    [MATE_FEN, 'Qg6', 1, false],
    [MATE_FEN, 'Rh8+', 0, false],
    [STALEMATE_FEN, 'Qg7#', 0, false],
    [STALEMATE_FEN, 'Qg7#', 1, true],
    // Stalemate is no mate.
    [STALEMATE_FEN, 'Qg6', 1, false],
    [STALEMATE_FEN, 'Qg6', 3, false],
    // Kf7 and Qg1: mate in two after a quiet king move.
    [STALEMATE_FEN, 'Kf6', 2, true],
  ])('in %s after %s with %i moves: %s', (fen, san, moves, expected) => {
    expect(forces_mate(after(fen, san), moves)).toBe(expected);
  });

  it('gives up when the budget is spent', () => {
    const pos = after(MATE_FEN, 'Rh8+');
    expect(forces_mate(pos, 1, 1)).toBe(false);
    expect(forces_mate(pos, 1, 100)).toBe(true);
  });
});
