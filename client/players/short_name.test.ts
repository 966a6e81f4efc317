import { describe, expect, it } from 'vitest';
import { short_name } from './short_name';

describe('short player names', () => {
  it.each([
    ['Carlsen, Magnus', 'Carlsen, M.'],
    ['  Capablanca,   José  Raúl ', 'Capablanca, J. R.'],
    ['Vachier-Lagrave, Maxime', 'Vachier-Lagrave, M.'],
    ['Dupont, Jean-Pierre', 'Dupont, J.-P.'],
    ['Carlsen, M.', 'Carlsen, M.'],
    ['Smith, J.R. Bob', 'Smith, J.R. B.'],
    ['Ding   Liren', 'Ding Liren'],
    ['Carlsen,', 'Carlsen'],
    ['Łukasz, Ćwik', 'Łukasz, Ć.'],
  ])('%s → %s', (name, expected) => {
    expect(short_name(name)).toBe(expected);
  });
});
