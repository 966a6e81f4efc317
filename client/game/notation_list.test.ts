import { describe, expect, it } from 'vitest';
import { build_notation, type NotationItem } from './notation_list';
import { make_line, make_nodes, type NodeRow } from './testing_nodes';
import { build_tree_index } from './tree_index';

function render(items: NotationItem[]): string {
  return items
    .map((item) => {
      switch (item.kind) {
        case 'comment':
          return `{${item.text}}`;
        case 'move':
          return `${item.number ?? ''}${item.node.moveSan}`;
        case 'open':
          return '(';
        case 'close':
          return ')';
        case 'result':
          return item.text;
      }
    })
    .join(' ');
}

const notation = (rows: NodeRow[], start: string | null = null, result: string | null = null) => build_notation(build_tree_index(make_nodes(rows)), start, result);

describe('notation text', () => {
  it.each<{ name: string; rows: NodeRow[]; start?: string; text: string }>([
    {
      name: 'a plain line numbers only White moves',
      rows: [['a', null, 'e4'], ['b', 'a', 'e5'], ['c', 'b', 'Nf3'], ['d', 'c', 'Nc6']],
      text: '1.e4 e5 2.Nf3 Nc6',
    },
    {
      name: 'a variation follows the move it replaces, then the line goes on numbered',
      rows: [['a', null, 'e4'], ['b', 'a', 'e5'], ['c', 'a', 'c5'], ['d', 'c', 'Nf3'], ['e', 'b', 'Nf3']],
      text: '1.e4 e5 ( 1...c5 2.Nf3 ) 2.Nf3',
    },
    {
      name: 'a Black move after a closed variation shows its number',
      rows: [['a', null, 'e4'], ['b', null, 'd4'], ['c', 'b', 'd5'], ['d', 'a', 'e5']],
      text: '1.e4 ( 1.d4 d5 ) 1...e5',
    },
    {
      name: 'several variations and nesting',
      rows: [['a', null, 'e4'], ['b', 'a', 'e5'], ['c', 'a', 'c5'], ['d', 'a', 'e6'], ['e', 'c', 'Nf3'], ['f', 'c', 'c3'], ['g', 'f', 'd5']],
      text: '1.e4 e5 ( 1...c5 2.Nf3 ( 2.c3 d5 ) ) ( 1...e6 )',
    },
    {
      name: 'after-comments and before-comments bring the number back',
      rows: [['a', null, 'e4', { commentAfter: 'best by test' }], ['b', 'a', 'e5'], ['c', 'b', 'Nf3'], ['d', 'c', 'Nc6', { commentBefore: 'solid' }]],
      text: '1.e4 {best by test} 1...e5 2.Nf3 {solid} 2...Nc6',
    },
    {
      name: 'the starting comment comes first',
      rows: [['a', null, 'e4'], ['b', 'a', 'e5']],
      start: 'A classic',
      text: '{A classic} 1.e4 e5',
    },
    {
      name: 'root moves that are all side lines are all variations',
      rows: [['a', null, 'e4', { isMainLine: false }], ['b', 'a', 'e5', { isMainLine: false }], ['c', null, 'd4', { isMainLine: false }]],
      text: '( 1.e4 e5 ) ( 1.d4 )',
    },
    {
      name: 'a main-line move whose children are all side lines ends the line',
      rows: [['a', null, 'e4'], ['b', 'a', 'e5'], ['c', 'b', 'Nf3', { isMainLine: false }], ['d', 'c', 'Nc6', { isMainLine: false }], ['e', 'b', 'Nc3', { isMainLine: false }]],
      text: '1.e4 e5 ( 2.Nf3 Nc6 ) ( 2.Nc3 )',
    },
    {
      name: 'a game from a Black move numbers its first move',
      rows: [['a', null, 'Kd7', { moveNumber: 40, isWhiteMove: false }], ['b', 'a', 'Kf3', { moveNumber: 41, isWhiteMove: true }]],
      text: '40...Kd7 41.Kf3',
    },
  ])('$name', ({ rows, start, text }) => {
    expect(render(notation(rows, start ?? null))).toBe(text);
  });

  it.each([
    ['1-0', '1-0'],
    ['0-1', '0-1'],
    ['1/2-1/2', '½-½'],
    ['*', null],
    [null, null],
  ])('result %s closes the list as %s', (result, shown) => {
    const items = notation([['a', null, 'e4']], null, result);
    expect(items.at(-1)).toEqual(shown === null ? expect.objectContaining({ kind: 'move' }) : { kind: 'result', text: shown });
  });
});

describe('notation items', () => {
  it('gives variations their nesting depth and marks only depth 0 as the main line', () => {
    const items = notation([['a', null, 'e4'], ['b', 'a', 'e5'], ['c', 'a', 'c5'], ['d', 'c', 'Nf3', { commentAfter: 'deep' }], ['e', 'c', 'c3']]);
    const depths = items.map((item) => (item.kind === 'result' ? null : [item.kind, item.depth, 'main_line' in item ? item.main_line : null]));
    expect(depths).toEqual([
      ['move', 0, true],
      ['move', 0, true],
      ['open', 1, null],
      ['move', 1, false],
      ['move', 1, false],
      ['comment', 1, false],
      ['open', 2, null],
      ['move', 2, false],
      ['close', 2, null],
      ['close', 1, null],
    ]);
    expect(items[5]).toMatchObject({ kind: 'comment', node_id: 'd', slot: 'after', text: 'deep' });
  });

  it('makes main-line numbers bold only when the game has side lines', () => {
    const bold = (rows: NodeRow[]) => notation(rows).flatMap((item) => (item.kind === 'move' ? [`${item.node.moveSan}:${item.bold_number}`] : []));
    expect(bold([['a', null, 'e4'], ['b', 'a', 'e5']])).toEqual(['e4:false', 'e5:false']);
    expect(bold([['a', null, 'e4'], ['b', 'a', 'e5'], ['c', 'a', 'c5'], ['d', 'b', 'Nf3']])).toEqual(['e4:true', 'e5:false', 'c5:false', 'Nf3:true']);
  });

  it('handles a very long line and deeply nested variations without overflowing', () => {
    const long = make_line(Array.from({ length: 5000 }, (_, i) => `m${i}`));
    expect(build_notation(build_tree_index(long), null, null).filter((item) => item.kind === 'move')).toHaveLength(5000);

    // Each variation holds the next one: 3,000 levels of parentheses.
    const rows: NodeRow[] = [['v0', null, 'e4'], ['w0', 'v0', 'e5']];
    for (let i = 1; i < 3000; i++) rows.push([`w${i}`, `v${i - 1}`, 'x'], [`v${i}`, `v${i - 1}`, 'y'], [`w${i}b`, `v${i}`, 'z']);
    const items = build_notation(build_tree_index(make_nodes(rows)), null, null);
    expect(Math.max(...items.map((item) => ('depth' in item ? item.depth : 0)))).toBe(2999);
  });
});
