import type { PanelPlacement, PanelSizes } from './panel_layout';

export interface Arrangement {
  placement: PanelPlacement;
  sizes: PanelSizes;
}

// What was in force before the preset, and the preset as applied.
export interface AllInOneMemo {
  prev: Arrangement;
  applied: Arrangement;
}

export const ALL_IN_ONE_MIN_WIDTH = 1600;
const ROOM_UNDER_BOARD = 300;
const BOARD_MAX = 560;
const BOARD_MARGIN = 192;

// The board is as tall as the window allows up to its largest size; the engine fits under it when that leaves room.
export const room_under_board = (window_height: number) => window_height - Math.min(BOARD_MAX, window_height - BOARD_MARGIN) >= ROOM_UNDER_BOARD;

export function all_in_one_preset(sizes: PanelSizes, room: boolean): Arrangement {
  return {
    placement: room ? { right: 'ref', bottom: 'rep', board: 'engine' } : { right: 'ref', bottom: 'rep', top: 'engine' },
    sizes: { ...sizes, right: 52, bottom: 36, ...(room ? {} : { top: 24 }) },
  };
}

const same = (a: Arrangement, b: Arrangement) => JSON.stringify(a.placement) === JSON.stringify(b.placement) && JSON.stringify(a.sizes) === JSON.stringify(b.sizes);

export interface AllInOneStep {
  arrangement: Arrangement | null; // null: leave the layout as it is
  memo: AllInOneMemo | null;
}

// On: apply the preset, keeping what it replaced; while on, follow the preset unless the user has
// rearranged since; off: put back exactly what was there.
export function all_in_one_step(on: boolean, room: boolean, now: Arrangement, memo: AllInOneMemo | null): AllInOneStep {
  if (!on) return memo ? { arrangement: memo.prev, memo: null } : { arrangement: null, memo: null };
  if (!memo) {
    const preset = all_in_one_preset(now.sizes, room);
    return { arrangement: preset, memo: { prev: now, applied: preset } };
  }
  const preset = all_in_one_preset(memo.applied.sizes, room);
  if (!same(now, memo.applied) || same(preset, memo.applied)) return { arrangement: null, memo };
  return { arrangement: preset, memo: { prev: memo.prev, applied: preset } };
}

export function read_all_in_one(raw: string | null): AllInOneMemo | null {
  try {
    const value = JSON.parse(raw ?? 'null') as AllInOneMemo | null;
    return value && typeof value.prev?.placement === 'object' && typeof value.applied?.sizes === 'object' ? value : null;
  } catch {
    return null;
  }
}
