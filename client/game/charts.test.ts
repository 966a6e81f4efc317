import { describe, expect, it } from 'vitest';
import { clock_series, eval_series } from './charts';
import type { CbAnnotations } from './game_types';
import { make_nodes, type NodeRow } from './testing_nodes';

const line = (annotations: (CbAnnotations | null)[]) =>
  make_nodes(annotations.map((cb, i): NodeRow => [String(i), i === 0 ? null : String(i - 1), 'x', { cbAnnotations: cb }]));

describe('clock chart', () => {
  it('splits the main line clock times by side with ply and move number', () => {
    expect(clock_series(line([{ clk: 600 }, { clk: 598 }, null, { clk: 590 }, { clk: 580 }]))).toEqual({
      white: [
        { ply: 1, moveNumber: 1, seconds: 600 },
        { ply: 5, moveNumber: 3, seconds: 580 },
      ],
      black: [
        { ply: 2, moveNumber: 1, seconds: 598 },
        { ply: 4, moveNumber: 2, seconds: 590 },
      ],
    });
  });

  it.each([
    ['no clock times', [null, null, null]],
    ['a single clock time', [null, { clk: 300 }, { nag3: 36 }]],
  ])('is not offered with %s', (_name, annotations) => {
    expect(clock_series(line(annotations))).toBeNull();
  });
});

describe('evaluation chart', () => {
  it('reads pawns clipped to ±5, mates at the edge by their sign', () => {
    const evals: (CbAnnotations | null)[] = [
      { eval: { cp: 35 } },
      null,
      { eval: { cp: -720 } },
      { eval: { mate: 2 } },
      { eval: { mate: -1 } },
      { eval: { mate: 0 } },
      { eval: {} },
      { eval: { cp: 480 } },
    ];
    expect(eval_series(line(evals))).toEqual([
      { ply: 1, pawns: 0.35 },
      { ply: 3, pawns: -5 },
      { ply: 4, pawns: 5 },
      { ply: 5, pawns: -5 },
      { ply: 6, pawns: -5 },
      { ply: 8, pawns: 4.8 },
    ]);
  });
});
