import { describe, expect, it } from 'vitest';
import { ECO_FAMILIES, eco_family, group_by_eco_family } from './eco_families';

describe('opening families', () => {
  it('cover A00 to E99 without gaps', () => {
    const codes = ECO_FAMILIES.flatMap(([first, last]) => {
      const list: string[] = [];
      for (let n = Number(first.slice(1)); n <= Number(last.slice(1)); n++) list.push(`${first[0]}${String(n).padStart(2, '0')}`);
      return list;
    });
    expect(codes).toHaveLength(500);
    expect(new Set(codes).size).toBe(500);
  });

  it.each([
    ['b90', { key: 'B90', name: 'Sicilian, Najdorf', range: 'B90–B99' }],
    ['C42x', { key: 'C42', name: 'Petroff Defence', range: 'C42–C43' }],
    ['A00', { key: 'A00', name: 'Uncommon openings', range: 'A00' }],
    ['Z12', { key: 'Z12', name: 'Z12', range: 'Z12' }],
  ])('%s is in %o', (eco, family) => {
    expect(eco_family(eco)).toEqual(family);
  });

  it('sum a family and keep its most played code', () => {
    const grouped = group_by_eco_family([
      { eco: 'B92', games: 3, wins: 1, draws: 1, losses: 1, oppEloSum: 4000, oppEloN: 2 },
      { eco: 'B97', games: 5, wins: 2, draws: 2, losses: 1, oppEloSum: 2100, oppEloN: 1 },
      { eco: 'C42', games: 4, wins: 4, draws: 0, losses: 0 },
    ]);
    expect(grouped.map((f) => [f.key, f.games, f.wins, f.topEco, f.oppEloSum, f.oppEloN])).toEqual([
      ['B90', 8, 3, 'B97', 6100, 3],
      ['C42', 4, 4, 'C42', 0, 0],
    ]);
  });
});
