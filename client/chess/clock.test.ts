import { describe, expect, it } from 'vitest';
import cases from '../../chess_cases/clocks.json';
import { format_clock, format_clock_short, parse_clock_comment, parse_clock_input } from './clock';

// The cases are shared with the core's tests: both sides read and write clocks alike.
describe('clock rules shared with the core', () => {
  it.each(cases.parse_clock_input)('parse_clock_input($text)', ({ text, seconds }) => {
    expect(parse_clock_input(text)).toBe(seconds);
  });

  it.each(cases.format_clock)('format_clock($seconds, $alwaysHours)', ({ seconds, alwaysHours, text }) => {
    expect(format_clock(seconds, alwaysHours)).toBe(text);
  });

  it.each(cases.format_clock_short)('format_clock_short($seconds)', ({ seconds, text }) => {
    expect(format_clock_short(seconds)).toBe(text);
  });

  it.each(cases.parse_clock_comment)('parse_clock_comment($comment)', ({ comment, text, clk }) => {
    expect(parse_clock_comment(comment)).toEqual({ text, clk });
  });
});

// Values JSON cannot carry.
it.each([Number.NaN, Number.POSITIVE_INFINITY, Number.NEGATIVE_INFINITY])('format_clock(%d) is none', (seconds) => {
  expect(format_clock(seconds)).toBeNull();
});

it('no comment has no text and no clock', () => {
  expect(parse_clock_comment(null)).toEqual({ text: null, clk: null });
});
