import { describe, expect, it } from 'vitest';
import { page_selection, toggled, with_range } from './selection';

const order = ['r1', 'r2', 'r3', 'r4', 'r5', 'r6', 'r7', 'r8'];

describe('selection', () => {
  it.each([
    ['shift-click row 3 after row 7 selects 3 to 7', [], 'r7', 'r3', ['r3', 'r4', 'r5', 'r6', 'r7']],
    ['forward range', [], 'r2', 'r4', ['r2', 'r3', 'r4']],
    ['keeps the earlier selection', ['r8'], 'r1', 'r2', ['r8', 'r1', 'r2']],
    ['no anchor selects the row alone', [], null, 'r5', ['r5']],
    ['an anchor no longer on the page counts as none', [], 'gone', 'r5', ['r5']],
  ])('%s', (_, selected, anchor, clicked, expected) => {
    expect(with_range(selected, order, anchor, clicked)).toEqual(expected);
  });

  it.each([
    [[], 'r1', ['r1']],
    [['r1', 'r2'], 'r1', ['r2']],
  ])('toggling %j with %s → %j', (selected, id, expected) => {
    expect(toggled(selected, id)).toEqual(expected);
  });

  it.each([
    [[], 'none'],
    [['r1', 'other-page'], 'some'],
    [order, 'all'],
  ])('page selection of %j is %s', (selected, state) => {
    expect(page_selection(selected, order)).toBe(state);
  });
});
