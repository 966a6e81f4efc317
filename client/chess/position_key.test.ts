import { describe, expect, it } from 'vitest';
import { full_fen, loose_position_key, position_key, repair_fen, same_position_loose, START_FEN, START_KEY } from './position_key';

const AFTER_E4 = 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq';

describe('position_key', () => {
  it.each([
    [START_FEN, START_KEY],
    ['  rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR   w\tKQkq  -  0   1 ', START_KEY],
    ['rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 17 42', START_KEY],
    [START_KEY, START_KEY],
    [`${AFTER_E4} e3 0 1`, `${AFTER_E4} e3`],
  ])('%j → %j', (fen, key) => {
    expect(position_key(fen)).toBe(key);
  });
});

describe('loose keys', () => {
  const with_ep = `${AFTER_E4} e3 0 1`;
  const without_ep = `${AFTER_E4} - 0 1`;

  it('an en-passant square splits keys but not loose keys', () => {
    expect(position_key(with_ep)).not.toBe(position_key(without_ep));
    expect(loose_position_key(with_ep)).toBe(AFTER_E4);
    expect(same_position_loose(with_ep, without_ep)).toBe(true);
  });

  it.each([
    [START_FEN, `${AFTER_E4} - 0 1`],
    [START_FEN, 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Kkq - 0 1'],
    [START_FEN, 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1'],
  ])('%j and %j differ', (a, b) => {
    expect(same_position_loose(a, b)).toBe(false);
  });
});

describe('repair_fen', () => {
  const board = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -';
  it.each([
    [`${board} x 0`, `${board} 0 1`],
    [`${board} 3 0`, `${board} 3 1`],
    [`${board} 3 -2`, `${board} 3 1`],
    [`${board} 1.5 7`, `${board} 0 7`],
    [`${board} 12 34`, `${board} 12 34`],
    [`${board} x`, `${board} x`],
    [board, board],
    [`${board} 0 1 extra`, `${board} 0 1 extra`],
  ])('%j → %j', (fen, repaired) => {
    expect(repair_fen(fen)).toBe(repaired);
  });
});

describe('full_fen', () => {
  it.each([
    [START_KEY, null, START_FEN],
    [START_KEY, undefined, START_FEN],
    [`${START_KEY} 5 9`, null, `${START_KEY} 5 9`],
    [`${AFTER_E4} e3`, { moveNumber: 1, isWhiteMove: true }, `${AFTER_E4} e3 0 1`],
    ['r1bqkbnr/pppppppp/2n5/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 1 2', { moveNumber: 1, isWhiteMove: false }, 'r1bqkbnr/pppppppp/2n5/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2'],
    [`${START_KEY} 5 9`, { moveNumber: 12, isWhiteMove: false }, `${START_KEY} 0 13`],
  ])('%j with %j → %j', (fen, node, full) => {
    expect(full_fen(fen, node)).toBe(full);
  });
});
