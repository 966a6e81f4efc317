import { describe, expect, it } from 'vitest';
import { square_offset } from './board_geometry';

describe('square_offset', () => {
  it.each([
    ['a1', 'white', 0, 87.5],
    ['h8', 'white', 87.5, 0],
    ['a1', 'black', 87.5, 0],
    ['e4', 'black', 37.5, 37.5],
  ] as const)('%s seen from %s', (square, side, left, top) => {
    expect(square_offset(square, side)).toEqual({ left, top });
  });
});
