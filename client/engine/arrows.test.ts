import { describe, expect, test } from 'vitest';
import { arrow_shapes, engine_arrows, type EngineArrow } from './arrows';

const START = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';

describe('which arrows', () => {
  test('a legal first move per slot, dashed in threat mode; short, illegal or missing moves draw nothing', () => {
    const slots = [
      { id: 'wasm', color: '#14b8a6', first: 'e2e4' },
      { id: 'sf', color: '#ec4899', first: 'e7e5' },
      { id: 'lc0', color: '#8b5cf6', first: 'e2' },
      { id: 'x', color: '#f59e0b', first: undefined },
      { id: 'y', color: '#06b6d4', first: 'g1f3q' },
    ];
    expect(engine_arrows(slots, START, true)).toEqual([
      { key: 'wasm', from: 'e2', to: 'e4', color: '#14b8a6', dashed: true },
      { key: 'y', from: 'g1', to: 'f3', color: '#06b6d4', dashed: true },
    ]);
    expect(engine_arrows(slots, 'garbage', false)).toEqual([]);
  });
});

const arrow = (key: string, from: string, to: string): EngineArrow => ({ key, from, to, color: '#000', dashed: false });

describe('where arrows are drawn', () => {
  test('a lone arrow starts off its square centre and stops short of the target', () => {
    const [shape] = arrow_shapes([arrow('a', 'e2', 'e4')], 'white');
    expect(shape).toMatchObject({ stroke: 0.13, head: { length: 0.42, width: 0.4 } });
    expect([shape!.x1, shape!.y1, shape!.x2, shape!.y2].map((v) => +v.toFixed(3))).toEqual([4.5, 6.16, 4.5, 4.58]);
  });

  test('seen from Black the same move points the other way', () => {
    const [shape] = arrow_shapes([arrow('a', 'e2', 'e4')], 'black');
    expect([shape!.x1, shape!.y1, shape!.x2, shape!.y2].map((v) => +v.toFixed(3))).toEqual([3.5, 1.84, 3.5, 3.42]);
  });

  test('same square and direction: side by side, 0.26 apart and thinner; another direction stays whole', () => {
    const shapes = arrow_shapes([arrow('a', 'e2', 'e4'), arrow('b', 'e2', 'e3'), arrow('c', 'g1', 'f3')], 'white');
    expect(shapes.map((s) => +s.x1.toFixed(3))).toEqual([4.37, 4.63, 6.5 - 0.34 / Math.hypot(1, 2)].map((v) => +v.toFixed(3)));
    expect(shapes.map((s) => s.stroke)).toEqual([0.085, 0.085, 0.13]);
    expect(shapes[1]!.head).toEqual({ length: 0.32, width: 0.24 });
  });
});
