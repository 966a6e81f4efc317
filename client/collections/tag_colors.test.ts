import { describe, expect, it } from 'vitest';
import { chip_text_color, next_tag_color, TAG_PALETTE } from './tag_colors';

describe('tag chip text', () => {
  it.each([
    ['#ffffff', '#000'],
    ['#000000', '#fff'],
    ['#eab308', '#000'],
    ['#3b82f6', '#000'],
    ['#78716c', '#fff'],
    ['#6d28d9', '#fff'],
    // Mid grey sits just past the point where black contrasts more.
    ['#777777', '#000'],
    ['#757575', '#fff'],
    ['#EF4444', '#000'],
    ['red', '#fff'],
    ['#fff', '#fff'],
    ['', '#fff'],
  ])('%j → %s', (color, text) => {
    expect(chip_text_color(color)).toBe(text);
  });
});

describe('colour of a new tag', () => {
  it.each([
    [0, TAG_PALETTE[0]],
    [5, '#3b82f6'],
    [8, '#78716c'],
    [9, '#ef4444'],
    [20, '#eab308'],
  ])('after %i tags → %s', (count, color) => {
    expect(next_tag_color(count)).toBe(color);
  });
});
