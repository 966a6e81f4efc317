import { describe, expect, it } from 'vitest';
import { years_text } from './years_text';

describe('years_text', () => {
  it.each([
    [1990, 2024, '1990–2024'],
    [2001, 2001, '2001'],
    [null, 2005, '2005'],
    [1999, null, '1999'],
    [null, null, '—'],
  ])('%s, %s → %s', (first, last, text) => expect(years_text(first, last)).toBe(text));
});
