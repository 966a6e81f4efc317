import { describe, expect, it } from 'vitest';
import { figurines_on_screen } from './figurine_sets';

describe('figurines_on_screen', () => {
  it.each([
    ['serif', '♘xf3 e8=♕', '♞xf3 e8=♛'],
    ['noto', '♔g1', '♚g1'],
    ['serif-outline', '♘xf3 e8=♕', '♘xf3 e8=♕'],
    ['sans-outline', 'Nf3', 'Nf3'],
  ] as const)('%s draws %s as %s', (set, text, shown) => {
    expect(figurines_on_screen(text, set)).toBe(shown);
  });
});
