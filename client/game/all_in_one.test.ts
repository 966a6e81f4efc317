import { describe, expect, test } from 'vitest';
import { all_in_one_step, read_all_in_one, room_under_board, type Arrangement } from './all_in_one';
import { DEFAULT_PANEL_SIZES } from './panel_layout';

const mine: Arrangement = { placement: { left: 'moves', right: 'mine' }, sizes: { ...DEFAULT_PANEL_SIZES, left: 30 } };

describe('the all-in-one layout', () => {
  test('on: the preset with the engine under the board, and off restores exactly', () => {
    const on = all_in_one_step(true, true, mine, null);
    expect(on.arrangement).toEqual({ placement: { right: 'ref', bottom: 'rep', board: 'engine' }, sizes: { left: 30, right: 52, top: 40, bottom: 36 } });
    const off = all_in_one_step(false, true, on.arrangement!, on.memo);
    expect(off).toEqual({ arrangement: mine, memo: null });
  });

  test('without room under the board the engine goes on top at 24 %', () => {
    expect(all_in_one_step(true, false, mine, null).arrangement).toEqual({ placement: { right: 'ref', bottom: 'rep', top: 'engine' }, sizes: { left: 30, right: 52, top: 24, bottom: 36 } });
  });

  test('a change of room follows the preset, unless the user rearranged since', () => {
    const on = all_in_one_step(true, true, mine, null);
    const lower = all_in_one_step(true, false, on.arrangement!, on.memo);
    expect(lower.arrangement?.placement).toEqual({ right: 'ref', bottom: 'rep', top: 'engine' });
    expect(lower.memo?.prev).toEqual(mine);
    const moved: Arrangement = { ...lower.arrangement!, placement: { left: 'ref', bottom: 'rep', top: 'engine' } };
    expect(all_in_one_step(true, true, moved, lower.memo)).toEqual({ arrangement: null, memo: lower.memo });
    expect(all_in_one_step(true, false, lower.arrangement!, lower.memo).arrangement).toBeNull();
  });

  test('off without a memo leaves everything', () => {
    expect(all_in_one_step(false, true, mine, null)).toEqual({ arrangement: null, memo: null });
  });
});

test.each([
  [900, true],
  [859, false],
  [700, false],
])('a window %i high has room under the board: %s', (height, room) => expect(room_under_board(height)).toBe(room));

test.each([null, 'x', '{"prev":1}'])('a stored %s reads as none', (raw) => expect(read_all_in_one(raw)).toBeNull());
