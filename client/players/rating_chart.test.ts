import { describe, expect, it } from 'vitest';
import { elo_range, game_month, month_index, shown_kind } from './rating_chart';

const points = (n: number) => Array.from({ length: n }, (_, i) => ({ month: `2020-0${(i % 9) + 1}`, elo: 2000 + i }));

describe('rating charts', () => {
  it.each([
    [[], 'classical', null],
    [[1, 12, 0], 'classical', 'rapid'],
    [[3, 12, 0], 'classical', 'classical'],
    [[3, 12, 5], 'blitz', 'blitz'],
    [[0, 1, 4], 'rapid', 'blitz'],
  ] as const)('with %j points and %s chosen shows %s', (counts, chosen, expected) => {
    const history = { classical: points(counts[0] ?? 0), rapid: points(counts[1] ?? 0), blitz: points(counts[2] ?? 0) };
    expect(shown_kind(history, chosen)).toBe(expected);
  });

  it('frames ratings on multiples of fifty', () => {
    expect(elo_range([2031, 2779])).toEqual([2000, 2800]);
    expect(elo_range([2020, 2030])).toEqual([2000, 2050]);
    expect(elo_range([])).toBeNull();
  });

  it('counts months from year zero; an unknown month is July', () => {
    expect(month_index('2024-03')).toBe(2024 * 12 + 2);
    expect(game_month('2024.03.??')).toBe(2024 * 12 + 2);
    expect(game_month('2024.??.??')).toBe(2024 * 12 + 6);
    expect(game_month('????.??.??')).toBeNull();
  });
});
