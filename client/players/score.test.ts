import { describe, expect, it } from 'vitest';
import { head_to_head_points, opening_mark, points_text, result_shares, score_text } from './score';

describe('scores', () => {
  it.each([
    [{ wins: 0, draws: 0, losses: 0 }, '—'],
    [{ wins: 2, draws: 1, losses: 1 }, '63%'],
    [{ wins: 0, draws: 1, losses: 0 }, '50%'],
  ])('%o scores %s', (results, expected) => {
    expect(score_text(results)).toBe(expected);
  });

  it.each([
    [{ wins: 3, draws: 1, losses: 2 }, '3½', '2½'],
    [{ wins: 0, draws: 1, losses: 4 }, '½', '4½'],
    [{ wins: 2, draws: 2, losses: 0 }, '3', '1'],
  ])('head-to-head %o reads %s–%s', (results, a, b) => {
    expect(head_to_head_points(results).map(points_text)).toEqual([a, b]);
  });

  it('rounds each part of the result bar', () => {
    expect(result_shares({ wins: 1, draws: 1, losses: 1 })).toEqual([33, 33, 33]);
    expect(result_shares({ wins: 0, draws: 0, losses: 0 })).toEqual([0, 0, 0]);
  });

  const colour = { wins: 5, draws: 0, losses: 5 };
  it.each([
    ['four games, however bad', { wins: 0, draws: 0, losses: 4 }, null],
    ['ten points under', { wins: 2, draws: 0, losses: 3 }, 'low'],
    ['ten points over', { wins: 3, draws: 0, losses: 2 }, 'high'],
    ['close to the colour', { wins: 1, draws: 3, losses: 1 }, null],
  ] as const)('an opening with %s is marked %s', (_, opening, expected) => {
    expect(opening_mark(opening, colour)).toBe(expected);
  });
});
