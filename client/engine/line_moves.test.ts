import { expect, test } from 'vitest';
import { line_moves } from './line_moves';

const BLACK_12 = 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 12';

test('numbered from the position, a first Black move with an ellipsis', () => {
  expect(line_moves(BLACK_12, { uci: ['e7e5', 'g1f3', 'b8c6'], san: [] })).toEqual([
    { number: '12…', san: 'e5' },
    { number: '13.', san: 'Nf3' },
    { number: null, san: 'Nc6' },
  ]);
});

test('at most sixteen moves; the stored SAN when the moves no longer convert', () => {
  const knights = Array.from({ length: 10 }, () => ['g8f6', 'g1f3', 'f6g8', 'f3g1']).flat();
  expect(line_moves(BLACK_12, { uci: knights, san: [] })).toHaveLength(16);
  expect(line_moves('bad fen', { uci: ['e2e4'], san: ['e4', 'e5'] })).toEqual([
    { number: '1.', san: 'e4' },
    { number: null, san: 'e5' },
  ]);
});
