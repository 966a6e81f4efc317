import { describe, expect, it } from 'vitest';
import { first_event, is_fen, new_collection_name, pasted_file_name } from './paste_rules';

describe('pasted text', () => {
  it.each([
    ['rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1', true],
    ['  8/8/8/8/8/8/8/K1k5 w - - 0 1\n', true],
    ['rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0', false],
    ['[Event "x"]\n1. e4 *', false],
    ['rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1', false],
  ])('%j is a FEN: %s', (text, fen) => {
    expect(is_fen(text)).toBe(fen);
  });

  const now = new Date(2026, 2, 5, 9, 7);
  it.each([
    ['', '[Event "Tata Steel"]\n1. e4 *', 'Tata Steel'],
    ['Mine', '[Event "Tata Steel"]', 'Mine'],
    ['', '[Event "?"]\n[Event "Later"]', 'PGN 2026-03-05'],
    ['', '1. e4 e5 *', 'PGN 2026-03-05'],
  ])('new collection name from %j and %j', (typed, text, name) => {
    expect(new_collection_name(typed, text, now)).toBe(name);
  });

  it('names the file after the Event and the moment of the paste', () => {
    expect(pasted_file_name('[Event "Open \\"A\\""]', 'Pasted PGN', now)).toBe('Open "A" (2026-03-05 09:07).pgn');
    expect(pasted_file_name('1. d4 *', 'Pasted PGN', now)).toBe('Pasted PGN (2026-03-05 09:07).pgn');
    expect(first_event('[Event "??"]')).toBeNull();
  });
});
