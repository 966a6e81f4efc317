import { describe, expect, it } from 'vitest';
import { build_tree_index, children_of } from './tree_index';
import { make_nodes, type NodeRow } from './testing_nodes';

const ids = (nodes: { id: string }[]) => nodes.map((node) => node.id);

describe('tree index', () => {
  it('sorts children by orderIndex whatever the list order', () => {
    const nodes = make_nodes([
      ['a', null, 'e4'],
      ['b', null, 'd4'],
      ['c', 'a', 'e5'],
      ['d', 'a', 'c5'],
      ['e', 'a', 'e6'],
    ]);
    const index = build_tree_index([...nodes].reverse());
    expect(ids(children_of(index, null))).toEqual(['a', 'b']);
    expect(ids(children_of(index, 'a'))).toEqual(['c', 'd', 'e']);
    expect(children_of(index, 'c')).toEqual([]);
    expect(index.by_id.get('d')?.moveSan).toBe('c5');
  });

  it.each<{ name: string; rows: NodeRow[]; main: string[] }>([
    {
      name: 'follows the child marked main line',
      rows: [['a', null, 'e4'], ['b', 'a', 'e5', { isMainLine: false }], ['c', 'a', 'c5', { isMainLine: true }], ['d', 'c', 'Nf3']],
      main: ['a', 'c', 'd'],
    },
    {
      name: 'takes the lowest orderIndex when no child is marked',
      rows: [['a', null, 'e4', { isMainLine: false }], ['b', null, 'd4', { isMainLine: false }], ['c', 'a', 'e5', { isMainLine: false }]],
      main: ['a', 'c'],
    },
  ])('main line $name', ({ rows, main }) => {
    const index = build_tree_index(make_nodes(rows));
    expect(ids(index.main_line)).toEqual(main);
  });

  it('main line stops when damaged data leads back to a visited node', () => {
    const nodes = make_nodes([['a', null, 'e4'], ['b', 'a', 'e5']]);
    nodes.push({ ...nodes[0]!, id: 'c', parentId: 'b' }, { ...nodes[0]!, id: 'a', parentId: 'c' });
    expect(ids(build_tree_index(nodes).main_line)).toEqual(['a', 'b', 'c']);
  });

  it.each<[string, NodeRow[], boolean]>([
    ['a single line', [['a', null, 'e4'], ['b', 'a', 'e5']], false],
    ['a second child', [['a', null, 'e4'], ['b', 'a', 'e5'], ['c', 'a', 'c5']], true],
    ['a lone child kept as a side line', [['a', null, 'e4'], ['b', 'a', 'e5', { isMainLine: false }]], true],
    ['no moves', [], false],
  ])('side lines with %s: %s', (_name, rows, expected) => {
    expect(build_tree_index(make_nodes(rows)).has_side_lines).toBe(expected);
  });
});
