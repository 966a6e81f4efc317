import { describe, expect, it } from 'vitest';
import { drag_started, key_delta, size_from_pointer } from './panel_gestures';

describe('dragging a header', () => {
  it.each([
    [{ x: 3, y: 3 }, false],
    [{ x: 5, y: 0 }, false],
    [{ x: 6, y: 0 }, true],
    [{ x: 0, y: -6 }, true],
    [{ x: 4, y: 5 }, true],
  ])('to %j from the origin starts a drag: %s', (now, started) => {
    expect(drag_started({ x: 0, y: 0 }, now)).toBe(started);
  });
});

describe('separators', () => {
  const layout = { left: 100, top: 50, width: 1000, height: 500 };
  it.each([
    ['left', { x: 400, y: 0 }, 30],
    ['right', { x: 400, y: 0 }, 70],
    ['top', { x: 0, y: 150 }, 20],
    ['bottom', { x: 0, y: 150 }, 80],
    ['left', { x: 120, y: 0 }, 10],
    ['right', { x: 120, y: 0 }, 85],
    ['top', { x: 0, y: 0 }, 10],
  ] as const)('%s area with the pointer at %j → %i %', (area, pointer, size) => {
    expect(size_from_pointer(area, pointer, layout)).toBe(size);
  });

  it.each([
    ['left', 'ArrowRight', 2],
    ['left', 'ArrowLeft', -2],
    ['right', 'ArrowLeft', 2],
    ['right', 'ArrowRight', -2],
    ['top', 'ArrowDown', 2],
    ['top', 'ArrowUp', -2],
    ['bottom', 'ArrowUp', 2],
    ['bottom', 'ArrowDown', -2],
    ['left', 'ArrowUp', null],
    ['top', 'Enter', null],
  ] as const)('%s area, %s → %s', (area, key, delta) => {
    expect(key_delta(area, key)).toBe(delta);
  });
});
