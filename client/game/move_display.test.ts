import { describe, expect, it } from 'vitest';
import type { ClockDisplay } from './game_types';
import { clock_text, comment_color, comment_folds, comment_segments, compact_clock_comment, eval_text } from './move_display';
import { make_nodes } from './testing_nodes';
import { build_tree_index } from './tree_index';

describe('evaluation text', () => {
  it.each([
    [{ mate: 3 }, '#3'],
    [{ mate: -2 }, '#−2'],
    [{ cp: 35 }, '+0.35'],
    [{ cp: -120 }, '−1.20'],
    [{ cp: 0 }, '0.00'],
    [{ cp: -0.4 }, '0.00'],
    [{ cp: 1234 }, '+12.34'],
    [{ cp: 50, mate: 4 }, '#4'],
    [{}, null],
    [undefined, null],
  ])('%j → %s', (ev, text) => {
    expect(eval_text(ev)).toBe(text);
  });
});

describe('clock per move', () => {
  const clk = (seconds: number) => ({ cbAnnotations: { clk: seconds } });
  // White 1:30:00, Black 1:30:00, White 1:28:20, Black (none), White 1:23:20, Black 1:21:40, White 1:23:30 (an increment)
  const index = build_tree_index(
    make_nodes([
      ['w1', null, 'e4', clk(5400)],
      ['b1', 'w1', 'e5', clk(5400)],
      ['w2', 'b1', 'Nf3', clk(5300)],
      ['b2', 'w2', 'Nc6'],
      ['w3', 'b2', 'Bb5', clk(5000)],
      ['b3', 'w3', 'a6', clk(4900)],
      ['w4', 'b3', 'Ba4', clk(5010)],
    ]),
  );
  const text = (id: string, display: ClockDisplay, narrow = false, letters: { white: string; black: string } | null = null) =>
    clock_text(index, index.by_id.get(id)!, display, narrow, letters);

  it.each<[string, ClockDisplay, boolean, string | null]>([
    ['w2', 'hms', false, '1:28:20'],
    ['w2', 'hms', true, "88'"],
    ['w2', 'minutes', false, "88'"],
    ['w2', 'spent', false, "2'·88'"],
    ['w3', 'spent', false, "5'·83'"],
    ['b1', 'spent', false, "90'"],
    ['b3', 'spent', false, "82'"],
    ['w4', 'spent', false, '0"·84\''],
    ['b2', 'hms', false, null],
  ])('%s shown as %s (narrow %s) → %s', (id, display, narrow, expected) => {
    expect(text(id, display, narrow)).toBe(expected);
  });

  it('puts the side letter before the time', () => {
    const letters = { white: 'W', black: 'B' };
    expect(text('w2', 'hms', false, letters)).toBe('W 1:28:20');
    expect(text('b1', 'minutes', false, letters)).toBe("B 90'");
  });
});

describe('comments', () => {
  it.each([
    ['see [#123] and [#45]', [{ text: 'see ' }, { game_id: '123', text: '[#123]' }, { text: ' and ' }, { game_id: '45', text: '[#45]' }]],
    ['[#7]', [{ game_id: '7', text: '[#7]' }]],
    ['no link [#x] here [12]', [{ text: 'no link [#x] here [12]' }]],
    ['', []],
  ])('segments of %j', (text, segments) => {
    expect(comment_segments(text)).toEqual(segments);
  });

  it.each([
    ['a'.repeat(150), false],
    ['a'.repeat(151), true],
    ['one\ntwo\nthree', false],
    ['one\ntwo\nthree\nfour', true],
    ['one\r\ntwo\r\nthree\r\nfour', true],
  ])('folding %j → %s', (text, folds) => {
    expect(comment_folds(text)).toBe(folds);
  });

  it.each([
    ['W 1:23:45', "W84'"],
    ['B0:05:29', "B5'"],
    ['N 0:00:31 12', "N1'"],
    ['  W 2:00:00.5 ', "W120'"],
    ['W 1:23', null],
    ['X 1:23:45', null],
    ['W 1:23:45 and more', null],
    ['Good move W 1:23:45', null],
    ['w 1:23:45', null],
  ])('clock-only comment %j → %s', (text, compact) => {
    expect(compact_clock_comment(text)).toBe(compact);
  });

  it.each([
    ['#ef4444', '#ef4444'],
    ['#A855F7', '#A855F7'],
    ['red', null],
    ['#fff', null],
    ['#ef4444; background: url(x)', null],
    [undefined, null],
  ])('stored comment colour %j is used as %s', (color, used) => {
    const [node] = make_nodes([['a', null, 'e4', { boardAnnotations: color === undefined ? null : { commentColors: { after: color } } }]]);
    expect(comment_color(node!, 'after')).toBe(used);
    expect(comment_color(node!, 'before')).toBeNull();
  });
});
