import { describe, expect, it } from 'vitest';
import { looks_like_pgn } from './paste_rules';

describe('pasted text taken as PGN', () => {
  it.each([
    ['[Event "Wijk aan Zee"]', true],
    ['[White\t"Carlsen, Magnus"]\n\n1. e4 *', true],
    ['1.e4 e5 2.Nf3', true],
    ['12. Nf3 Nc6', true],
    ['23.\n Rxe8+', true],
    ['e4 e5 Nf3 Nc6', false],
    ['[Event]', false],
    ['version 2.0 works', false],
    ['https://example.com/game/123', false],
    ['', false],
  ])('%j → %s', (text, pgn) => {
    expect(looks_like_pgn(text)).toBe(pgn);
  });
});
