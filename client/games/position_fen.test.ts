import { describe, expect, it } from 'vitest';
import { legal_fen } from './position_fen';

describe('a position to filter by', () => {
  it.each([
    ['a full FEN', 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1', 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1'],
    ['only the placement, around spaces', '  8/8/8/8/8/8/k7/7K ', '8/8/8/8/8/8/k7/7K w - - 0 1'],
    ['no kings', '8/8/8/8/8/8/8/8 w - - 0 1', null],
    ['the side not to move in check', '4k3/8/8/8/8/8/4R3/4K3 w - - 0 1', null],
    ['words', 'e4 e5', null],
    ['nothing', '', null],
  ])('%s', (_case, text, fen) => {
    expect(legal_fen(text)).toBe(fen);
  });
});
