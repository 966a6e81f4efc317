import { describe, expect, it } from 'vitest';
import { child_move_number, move_label, ply_order } from './move_numbers';
import { START_FEN, START_KEY } from './position_key';

const BLACK_TO_MOVE = 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -';

describe('child_move_number', () => {
  it.each([
    ['root, start position', null, START_FEN, { moveNumber: 1, isWhiteMove: true }],
    ['root, custom start with Black to move', null, `${BLACK_TO_MOVE} 0 23`, { moveNumber: 23, isWhiteMove: false }],
    ['root, full-move field missing', null, START_KEY, { moveNumber: 1, isWhiteMove: true }],
    ['root, full-move field not a number', null, `${START_KEY} 0 x`, { moveNumber: 1, isWhiteMove: true }],
    ['after a White move', { moveNumber: 7, isWhiteMove: true }, BLACK_TO_MOVE, { moveNumber: 7, isWhiteMove: false }],
    ['after a Black move', { moveNumber: 7, isWhiteMove: false }, START_KEY, { moveNumber: 8, isWhiteMove: true }],
  ])('%s', (_, parent, fen, expected) => {
    expect(child_move_number(parent, fen)).toEqual(expected);
  });
});

describe('move_label', () => {
  it.each([
    [{ moveNumber: 12, isWhiteMove: true, moveSan: 'Nf3' }, 'san', '12. Nf3'],
    [{ moveNumber: 12, isWhiteMove: false, moveSan: 'Nf6' }, 'san', '12… Nf6'],
    [{ moveNumber: 30, isWhiteMove: false, moveSan: 'exd8=Q+' }, 'figurine', '30… exd8=♕+'],
    [{ moveNumber: 1, isWhiteMove: true, moveSan: 'O-O' }, 'figurine', '1. O-O'],
  ] as const)('%j in %s → %s', (node, notation, label) => {
    expect(move_label(node, notation)).toBe(label);
  });
});

describe('ply_order', () => {
  it('orders by move number, White before Black', () => {
    const nodes = [
      { moveNumber: 3, isWhiteMove: false },
      { moveNumber: 10, isWhiteMove: true },
      { moveNumber: 3, isWhiteMove: true },
      { moveNumber: 2, isWhiteMove: false },
    ];
    expect([...nodes].sort((a, b) => ply_order(a) - ply_order(b))).toEqual([nodes[3], nodes[2], nodes[0], nodes[1]]);
    expect(ply_order({ moveNumber: 12, isWhiteMove: false })).toBe(25);
  });
});
