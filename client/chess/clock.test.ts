import { describe, expect, it } from 'vitest';
import { format_clock, format_clock_short, parse_clock_comment, parse_clock_input } from './clock';

describe('parse_clock_input', () => {
  it.each([
    ['90', 5400],
    ['0', 0],
    ['1.30', 90],
    ['1:30', 90],
    [' 5:07 ', 307],
    ['1:02:03', 3723],
    ['1.02.03', 3723],
    ['24:00:00', 86400],
    ['1440', 86400],
    ['0:59:59', 3599],
    ['25:00:01', null],
    ['1441', null],
    ['1:60', null],
    ['1:60:00', null],
    ['12345', null],
    ['1:2:3:4', null],
    ['', null],
    [':30', null],
    ['1:3a', null],
    ['-5', null],
  ])('%j → %j', (text, seconds) => {
    expect(parse_clock_input(text)).toBe(seconds);
  });
});

describe('format_clock', () => {
  it.each([
    [0, false, '0:00'],
    [59.4, false, '0:59'],
    [59.6, false, '1:00'],
    [605, false, '10:05'],
    [3723, false, '1:02:03'],
    [65, true, '0:01:05'],
    [36000, false, '10:00:00'],
    [-1, false, null],
    [Number.NaN, false, null],
    [Number.POSITIVE_INFINITY, false, null],
  ])('%d (hours %s) → %j', (seconds, always_hours, text) => {
    expect(format_clock(seconds, always_hours)).toBe(text);
  });
});

describe('format_clock_short', () => {
  it.each([
    [0, '0"'],
    [42.4, '42"'],
    [59.6, '1\''],
    [89, '1\''],
    [90, '2\''],
    [3600, '60\''],
  ])('%d → %s', (seconds, text) => {
    expect(format_clock_short(seconds)).toBe(text);
  });
});

describe('parse_clock_comment', () => {
  it.each([
    ['[%clk 1:02:03.9]', { text: null, clk: 3723 }],
    ['[%clk 0:00:59]', { text: null, clk: 59 }],
    ['[%clk 0:00:59] [%emt 0:00:03]', { text: null, clk: 59 }],
    ['Good move [%clk 0:05:00]  with  an idea', { text: 'Good move with an idea', clk: 300 }],
    ['[%eval 0.3] [%clk 1:00:00] [%clk 0:30:00] text', { text: 'text', clk: 3600 }],
    ['[%clk\t12:5:7]', { text: null, clk: 43507 }],
    ['[%clk 0:05] short', { text: 'short', clk: null }],
    ['plain comment', { text: 'plain comment', clk: null }],
    ['  ', { text: null, clk: null }],
    [null, { text: null, clk: null }],
  ])('%j', (comment, expected) => {
    expect(parse_clock_comment(comment)).toEqual(expected);
  });
});
