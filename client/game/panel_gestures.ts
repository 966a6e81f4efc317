import { resize, type SizedArea } from './panel_layout';

type Point = { x: number; y: number };
type Box = { left: number; top: number; width: number; height: number };

const DRAG_THRESHOLD = 6;

// A press on a header stays a click until the pointer has really travelled.
export const drag_started = (start: Point, now: Point) => Math.hypot(now.x - start.x, now.y - start.y) >= DRAG_THRESHOLD;

// The size an area takes when its separator sits under the pointer, in percent of the layout.
export function size_from_pointer(area: SizedArea, pointer: Point, layout: Box): number {
  const share = {
    left: (pointer.x - layout.left) / layout.width,
    right: (layout.left + layout.width - pointer.x) / layout.width,
    top: (pointer.y - layout.top) / layout.height,
    bottom: (layout.top + layout.height - pointer.y) / layout.height,
  }[area];
  return resize(Math.round(share * 100), 0);
}

const KEY_STEP = 2;

// An arrow key moves the separator its way: towards the area's far edge shrinks it.
export function key_delta(area: SizedArea, key: string): number | null {
  const grows = { left: 'ArrowRight', right: 'ArrowLeft', top: 'ArrowDown', bottom: 'ArrowUp' }[area];
  const shrinks = { left: 'ArrowLeft', right: 'ArrowRight', top: 'ArrowUp', bottom: 'ArrowDown' }[area];
  if (key === grows) return KEY_STEP;
  if (key === shrinks) return -KEY_STEP;
  return null;
}
