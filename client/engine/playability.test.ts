import { expect, test } from 'vitest';
import type { EngineLine } from './engine_types';
import { playability } from './playability';

const WHITE = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';
const BLACK = 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1';

// cp for an expected score p of White: the inverse of the logistic the rating uses.
const cp_for = (p: number) => Math.log(p / (1 - p)) / 0.00368208;
const line = (multipv: number, score: { cp?: number; mate?: number }, depth = 20): EngineLine => ({
  multipv,
  depth,
  cp: score.cp ?? null,
  mate: score.mate ?? null,
  san: [],
  uci: [],
});

test.each<[string, EngineLine[], string, ReturnType<typeof playability>]>([
  ['depth 11 only', [line(1, { cp: 10 }, 11), line(2, { cp: 5 }, 11)], WHITE, null],
  ['no rank 1 deep enough', [line(1, { cp: 10 }, 11), line(2, { cp: 5 }), line(3, { cp: 0 })], WHITE, null],
  ['one value only', [line(1, { cp: 10 })], WHITE, null],
  ['0.62, 0.60, 0.40: few good moves', [line(1, { cp: cp_for(0.62) }), line(2, { cp: cp_for(0.6) }), line(3, { cp: cp_for(0.4) })], WHITE, { level: 1, good: 2, total: 3, atLeast: false }],
  ['only move', [line(1, { cp: 300 }), line(2, { cp: 0 })], WHITE, { level: 0, good: 1, total: 2, atLeast: false }],
  ['all good: plays itself, maybe more', [line(1, { cp: 20 }), line(2, { cp: 15 }), line(3, { cp: 12 })], WHITE, { level: 3, good: 3, total: 3, atLeast: true }],
  [
    'three of four: several',
    [line(1, { cp: 20 }), line(2, { cp: 15 }), line(3, { cp: 12 }), line(4, { cp: -300 })],
    WHITE,
    { level: 2, good: 3, total: 4, atLeast: false },
  ],
  ['lost anyway', [line(1, { cp: -600 }), line(2, { cp: -700 })], WHITE, null],
  ['mated side to move', [line(1, { mate: -2 }), line(2, { mate: -1 })], WHITE, null],
  ['Black to move reads scores from Black', [line(1, { cp: -300 }), line(2, { cp: 0 })], BLACK, { level: 0, good: 1, total: 2, atLeast: false }],
  ['a mate for the side to move', [line(1, { mate: -3 }), line(2, { cp: -200 })], BLACK, { level: 0, good: 1, total: 2, atLeast: false }],
  ['lines without score are skipped; two good is few whatever the total', [line(1, { cp: 20 }), line(2, {}), line(3, { cp: 18 })], WHITE, { level: 1, good: 2, total: 2, atLeast: true }],
])('%s', (_name, lines, fen, rating) => expect(playability(lines, fen)).toEqual(rating));
