import { describe, expect, it } from 'vitest';
import { clock_sample } from './clock_sample';

describe('clock_sample', () => {
  it.each([
    [5400, true, 'W130'],
    [59, false, 'B000'],
    [36000 + 65, true, 'W1001'],
  ])('%i seconds, White %s → %s', (clk, isWhiteMove, text) => {
    expect(clock_sample({ isWhiteMove, cbAnnotations: { clk } }, { white: 'W', black: 'B' })).toBe(text);
  });
});
