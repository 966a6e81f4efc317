import { describe, expect, it } from 'vitest';
import { followed_offers, is_followed, toggle_followed } from './follow';

const result = (name: string, fideId: number | null) => ({ name, fideId, federation: 'NOR', standardElo: 2830, birthYear: 1990 });

describe('following players', () => {
  it('matches by FIDE id and toggles', () => {
    const list = [{ fideId: 1503014, name: 'Carlsen, Magnus' }];
    expect(is_followed(list, 1503014)).toBe(true);
    expect(is_followed(list, null)).toBe(false);
    expect(toggle_followed(list, { fideId: 1503014, name: 'Magnus Carlsen' })).toEqual([]);
    expect(toggle_followed(list, { fideId: 1, name: 'X' })).toHaveLength(2);
  });

  it('offers only results with a FIDE id not followed yet', () => {
    const offers = followed_offers('carl', [result('Carlsen, Magnus', 1503014), result('Carlsen, Henrik', null), result('Carlstedt, Jonathan', 1)], [{ fideId: 1, name: 'C' }]);
    expect(offers.map((offer) => offer.fideId)).toEqual([1503014]);
    expect(offers[0]!.label).toBe('Carlsen, Magnus · NOR · 2830 · 1990');
  });

  it('offers a number typed alone as a FIDE id', () => {
    expect(followed_offers('1503014', [], []).map((offer) => offer.fideId)).toEqual([1503014]);
    expect(followed_offers('1503014', [result('Carlsen, Magnus', 1503014)], [])).toHaveLength(1);
    expect(followed_offers('15a', [], [])).toEqual([]);
  });
});
