import { describe, expect, it } from 'vitest';
import { board_shapes, drawings_payload, glyph_badges, next_square_color } from './board_overlay';
import type { MoveNode } from './game_types';
import { make_nodes } from './testing_nodes';

const node = (extra: Partial<MoveNode>) => make_nodes([['a', null, 'e4', extra]])[0]!;

describe('board shapes', () => {
  it('draws PGN letters as colours and a user arrow over the PGN one on the same squares', () => {
    const shapes = board_shapes(
      node({
        cbAnnotations: {
          arrows: [
            { from: 'e2', to: 'e4', color: 'G' },
            { from: 'd1', to: 'h5', color: 'R' },
            { from: 'a1', to: 'a8', color: 'Q' },
          ],
          squares: [
            { sq: 'f7', color: 'Y' },
            { sq: 'e5', color: 'B' },
          ],
        },
        boardAnnotations: { arrows: [['d1', 'h5', '#3b82f6'], ['g1', 'f3', 'green']], squares: { e5: '#EB4034' } },
      }),
    );
    expect(shapes.arrows).toEqual([
      { from: 'e2', to: 'e4', color: '#34c759' },
      { from: 'd1', to: 'h5', color: '#3b82f6' },
      { from: 'a1', to: 'a8', color: '#888888' },
      { from: 'g1', to: 'f3', color: '#34c759' },
    ]);
    expect(shapes.squares).toEqual([
      { sq: 'f7', color: '#facc15', alpha: 0.45 },
      { sq: 'e5', color: '#eb4034', alpha: 0.55 },
    ]);
  });

  it('leaves out shapes on squares that do not exist', () => {
    const shapes = board_shapes(node({ cbAnnotations: { arrows: [{ from: 'e9', to: 'e4', color: 'G' }], squares: [{ sq: 'z1', color: 'R' }] }, boardAnnotations: { squares: { e4: '' } } }));
    expect(shapes).toEqual({ arrows: [], squares: [] });
  });

  it('has nothing to draw without a node', () => {
    expect(board_shapes(null)).toEqual({ arrows: [], squares: [] });
  });
});

describe('square highlight cycle', () => {
  it.each([
    [undefined, '#eb4034'],
    ['#eb4034', '#34c759'],
    ['#34C759', '#3b82f6'],
    ['#3b82f6', '#facc15'],
    ['#facc15', null],
    ['#123456', '#eb4034'],
  ])('%s → %s', (current, next) => {
    expect(next_square_color(current)).toBe(next);
  });
});

describe('saved drawings', () => {
  it.each([
    ['an empty drawing', [], {}, undefined, null],
    ['an empty drawing with a comment colour', [], {}, { after: '#ef4444' }, { commentColors: { after: '#ef4444' } }],
    ['an empty drawing with cleared colours', [], {}, { before: '' }, null],
    ['arrows only', [['e2', 'e4', '#34c759']], {}, null, { arrows: [['e2', 'e4', '#34c759']], squares: {} }],
    ['squares and a colour', [], { e4: '#eb4034' }, { before: '#3b82f6' }, { arrows: [], squares: { e4: '#eb4034' }, commentColors: { before: '#3b82f6' } }],
  ] as const)('%s', (_name, arrows, squares, colors, payload) => {
    expect(drawings_payload(arrows.map((arrow) => [...arrow]), squares, colors)).toEqual(payload);
  });
});

describe('glyph badges', () => {
  it.each([
    ['a good move', { nag: 1 }, { glyph: '!', color: '#16a34a' }, null],
    ['a brilliant move', { nag: 3 }, { glyph: '!!', color: '#16a34a' }, null],
    ['a blunder', { nag: 4 }, { glyph: '??', color: '#dc2626' }, null],
    ['a mistake', { nag: 2 }, { glyph: '?', color: '#dc2626' }, null],
    ['an interesting move', { nag: 5 }, { glyph: '!?', color: '#e0a800' }, null],
    ['a dubious move', { nag: 6 }, { glyph: '?!', color: '#e0a800' }, null],
    ['an evaluation only', { nag2: 16 }, null, { glyph: '±', color: '#3b82f6' }],
    ['both, whatever field holds them', { nag: 16, nag2: 1 }, { glyph: '!', color: '#16a34a' }, { glyph: '±', color: '#3b82f6' }],
  ])('%s', (_name, nags, quality, evaluation) => {
    expect(glyph_badges(node({ ...nags, moveUci: 'g1f3', moveSan: 'Nf3' }), true)).toEqual({ square: 'f3', quality, evaluation });
  });

  it.each([
    ['e7e8q', 'e8=Q', 'e8'],
    ['e1h1', 'O-O', 'g1'],
    ['e8a8', 'O-O-O', 'c8'],
    ['e1g1', 'O-O', 'g1'],
  ])('badge square of %s (%s) is %s', (uci, san, square) => {
    expect(glyph_badges(node({ nag: 1, moveUci: uci, moveSan: san }), true)?.square).toBe(square);
  });

  it('shows nothing when switched off, without glyphs or without a move', () => {
    expect(glyph_badges(node({ nag: 1 }), false)).toBeNull();
    expect(glyph_badges(node({}), true)).toBeNull();
    expect(glyph_badges(null, true)).toBeNull();
  });
});
