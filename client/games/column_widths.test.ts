import { describe, expect, it } from 'vitest';
import { dragged_width, parse_widths, without } from './column_widths';

describe('column widths', () => {
  it.each([
    [null, {}],
    ['not json', {}],
    ['[120]', {}],
    ['{"white": 180, "event": 12, "eco": "60", "result": 9000}', { white: 180 }],
  ])('stored %j reads as %j', (stored, widths) => {
    expect(parse_widths(stored)).toEqual(widths);
  });

  it('a drag stays within the limits and a reset forgets the column', () => {
    expect(dragged_width(100, -90)).toBe(40);
    expect(dragged_width(100, 25.4)).toBe(125);
    expect(without({ white: 180, black: 90 }, 'white')).toEqual({ black: 90 });
  });
});
