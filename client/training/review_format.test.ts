import { describe, expect, it } from 'vitest';
import { deviation, players, report_result, share } from './review_format';

const game = { gameId: '1', white: 'Ann', black: 'Bob', result: '1-0', followedPlies: 8, whoLeft: 'none' as const, playedSan: null, expectedSan: [], deviationPly: null };

describe('review report format', () => {
  it.each([
    [0, 0, 0],
    [3, 0, 0],
    [1, 3, 33],
    [2, 3, 67],
    [5, 5, 100],
  ])('%i of %i is %i %', (count, total, pct) => expect(share(count, total)).toBe(pct));

  it.each([
    ['1/2-1/2', '½-½'],
    ['0-1', '0-1'],
    [null, '*'],
    ['', '*'],
  ])('result %s reads %s', (result, text) => expect(report_result(result)).toBe(text));

  it('writes a missing name as "?"', () => {
    expect(players({ white: null, black: 'Bob' })).toBe('? – Bob');
  });

  it.each([
    [{ whoLeft: 'user' as const, playedSan: 'Nc3', expectedSan: ['Nf3', 'c4'], deviationPly: 5 }, { who: 'user', played: 'Nc3', expected: 'Nf3/c4' }],
    [{ whoLeft: 'opponent' as const, playedSan: 'g6', expectedSan: ['d5'], deviationPly: 6 }, { who: 'opponent', ply: 6 }],
    [{}, { who: 'none' }],
  ])('deviation %#', (change, expected) => expect(deviation({ ...game, ...change })).toEqual(expected));
});
