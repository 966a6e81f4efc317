import { describe, expect, test } from 'vitest';
import { clock_text, clocks_after_move, flagged, start_clocks, stop_clocks, time_left } from './game_clock';

describe('clocks read from monotonic time', () => {
  test('only the side to move spends; a move adds the increment to the mover', () => {
    let clocks = start_clocks(180_000, 'w', 1_000);
    expect(time_left(clocks, 'w', 4_500)).toBe(176_500);
    expect(time_left(clocks, 'b', 4_500)).toBe(180_000);
    clocks = clocks_after_move(clocks, 4_500, 2_000);
    // 3+2: after White's first move its clock shows what was left plus two seconds.
    expect(clock_text(time_left(clocks, 'w', 9_000))).toBe('2:59');
    expect(time_left(clocks, 'w', 9_000)).toBe(178_500);
    expect(time_left(clocks, 'b', 9_000)).toBe(175_500);
  });

  test('a clock at zero flags the side to move, and a stopped clock stays still', () => {
    const clocks = start_clocks(60_000, 'b', 0);
    expect(flagged(clocks, 59_999)).toBeNull();
    expect(flagged(clocks, 60_000)).toBe('b');
    expect(time_left(clocks, 'b', 90_000)).toBe(0);
    const stopped = stop_clocks(clocks, 10_000);
    expect(time_left(stopped, 'b', 50_000)).toBe(50_000);
    expect(flagged(stopped, 70_000)).toBeNull();
  });

  test.each([
    [300_000, '5:00'],
    [59_001, '1:00'],
    [19_000, '0:19'],
    [100, '0:01'],
    [0, '0:00'],
  ])('%i ms reads %s', (ms, text) => expect(clock_text(ms)).toBe(text));
});
