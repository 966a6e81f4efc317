import { describe, expect, it } from 'vitest';
import { repertoire_changes } from './eco_changes';

const letter = (eco: string) => eco.slice(0, 1);

describe('repertoire changes', () => {
  it('need eight games on both sides', () => {
    expect(repertoire_changes({ B20: 7 }, { C50: 50 }, letter)).toEqual({ dropped: [], added: [] });
  });

  it('list families gone and new by family, most games first', () => {
    const recent = { B20: 6, B90: 4, C42: 10, E60: 2 };
    const before = { C42: 20, A10: 5, A45: 3, D30: 2, E61: 6 };
    expect(repertoire_changes(recent, before, letter)).toEqual({ dropped: [{ family: 'A', games: 8 }], added: [{ family: 'B', games: 10 }] });
  });

  it('skip families under three games or a small share', () => {
    const before = { C42: 100, A10: 7 };
    expect(repertoire_changes({ C42: 30, B20: 2 }, before, (eco) => eco).dropped).toEqual([]);
    expect(repertoire_changes({ C42: 30, B20: 2 }, before, (eco) => eco).added).toEqual([]);
  });
});
