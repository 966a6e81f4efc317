import { describe, expect, it } from 'vitest';
import { ancestry, current_after_removal, nearest_kept, type NodeRemoval } from './current_after_edit';
import { make_nodes } from './testing_nodes';
import { build_tree_index } from './tree_index';

// 1.e4 e5 2.Nf3 Nc6 (2.Nc3) (1...c5)
const index = build_tree_index(
  make_nodes([
    ['e4', null, 'e4'],
    ['e5', 'e4', 'e5'],
    ['c5', 'e4', 'c5'],
    ['Nf3', 'e5', 'Nf3'],
    ['Nc3', 'e5', 'Nc3'],
    ['Nc6', 'Nf3', 'Nc6'],
  ]),
);
const node = (id: string) => index.by_id.get(id)!;

describe('the current node after a removal', () => {
  it.each<[NodeRemoval, string, string | null, string | null]>([
    // Trim from here: the trimmed node takes the place of whatever went below it.
    ['truncate', 'e5', 'Nc6', 'e5'],
    ['truncate', 'e5', 'Nf3', 'e5'],
    ['truncate', 'e5', 'e5', 'e5'],
    ['truncate', 'e5', 'c5', 'c5'],
    ['truncate', 'e5', null, null],
    // Delete from here: the parent, unless the current node lies elsewhere.
    ['delete', 'Nf3', 'Nc6', 'e5'],
    ['delete', 'Nf3', 'Nf3', 'e5'],
    ['delete', 'e4', 'e4', null],
    ['delete', 'Nf3', 'Nc3', 'Nc3'],
    ['delete', 'Nf3', null, null],
    // Trim up to here: only the node and what follows it stay.
    ['truncate_before', 'e5', 'Nc6', 'Nc6'],
    ['truncate_before', 'e5', 'e5', 'e5'],
    ['truncate_before', 'e5', 'e4', 'e5'],
    ['truncate_before', 'e5', 'c5', 'e5'],
    ['truncate_before', 'e5', null, 'e5'],
  ])('%s at %s from %s lands on %s', (removal, target, current, expected) => {
    expect(current_after_removal(index, current, removal, node(target))).toBe(expected);
  });
});

describe('a current node that vanished from the list', () => {
  it('walks up to the nearest move still there', () => {
    const path = ancestry(index, 'Nc6');
    expect(path).toEqual(['Nc6', 'Nf3', 'e5', 'e4']);
    const trimmed = build_tree_index(make_nodes([['e4', null, 'e4'], ['e5', 'e4', 'e5']]));
    expect(nearest_kept(path, trimmed)).toBe('e5');
    expect(nearest_kept(path, build_tree_index([]))).toBeNull();
  });

  it('stops on a cycle in damaged data', () => {
    const looped = build_tree_index(make_nodes([['a', 'b', 'x'], ['b', 'a', 'y']]));
    expect(ancestry(looped, 'a')).toEqual(['a', 'b']);
  });
});
