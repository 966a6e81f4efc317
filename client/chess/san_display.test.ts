import { describe, expect, it } from 'vitest';
import { san_display } from './san_display';

describe('san_display', () => {
  it.each([
    ['Nf3', 'Nf3', '♘f3'],
    ['Kxe2', 'Kxe2', '♔xe2'],
    ['Qh5+', 'Qh5+', '♕h5+'],
    ['Rad1', 'Rad1', '♖ad1'],
    ['Bb5#', 'Bb5#', '♗b5#'],
    ['e4', 'e4', 'e4'],
    ['bxc3', 'bxc3', 'bxc3'],
    ['exf8=N+', 'exf8=N+', 'exf8=♘+'],
    ['a1=Q', 'a1=Q', 'a1=♕'],
    ['O-O-O', 'O-O-O', 'O-O-O'],
  ])('%s', (san, as_san, as_figurine) => {
    expect(san_display(san, 'san')).toBe(as_san);
    expect(san_display(san, 'figurine')).toBe(as_figurine);
  });
});
