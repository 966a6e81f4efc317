import { describe, expect, it } from 'vitest';
import { end_of_line, escape_target, next_choices, previous_node, start_of_variation } from './navigation';
import { make_nodes } from './testing_nodes';
import { build_tree_index } from './tree_index';

// 1.e4 e5 2.Nf3 (1...c5 2.Nf3 (2.Nc3 Nc6)) (1.d4)
const index = build_tree_index(
  make_nodes([
    ['e4', null, 'e4'],
    ['d4', null, 'd4'],
    ['e5', 'e4', 'e5'],
    ['c5', 'e4', 'c5'],
    ['Nf3', 'e5', 'Nf3'],
    ['c5Nf3', 'c5', 'Nf3'],
    ['c5Nc3', 'c5', 'Nc3'],
    ['c5Nc6', 'c5Nc3', 'Nc6'],
  ]),
);

describe('moving through the tree', () => {
  it.each([
    [null, undefined],
    ['e4', null],
    ['Nf3', 'e5'],
    ['c5Nc6', 'c5Nc3'],
    ['gone', undefined],
  ])('previous from %s is %s', (current, expected) => {
    expect(previous_node(index, current)).toBe(expected);
  });

  it('offers the children in order as next moves', () => {
    expect(next_choices(index, null).map((node) => node.id)).toEqual(['e4', 'd4']);
    expect(next_choices(index, 'e4').map((node) => node.id)).toEqual(['e5', 'c5']);
    expect(next_choices(index, 'Nf3')).toEqual([]);
  });

  it.each([
    [null, 'Nf3'],
    ['c5', 'c5Nf3'],
    ['c5Nc3', 'c5Nc6'],
    ['Nf3', 'Nf3'],
    ['d4', 'd4'],
  ])('end of line from %s is %s', (current, expected) => {
    expect(end_of_line(index, current)).toBe(expected);
  });

  it.each<[string | null, string | null | undefined, string]>([
    [null, undefined, 'at the start nothing happens'],
    ['Nf3', null, 'the main line leads to the start'],
    ['c5Nf3', 'c5', 'inside a variation goes to its first move'],
    ['c5', null, 'on the first move of a variation goes to the enclosing one'],
    ['c5Nc6', 'c5Nc3', 'inside a nested variation'],
    ['c5Nc3', 'c5', 'from a nested variation start to the enclosing start'],
    ['d4', null, 'a second root move goes to the start'],
  ])('start of variation from %s is %s: %s', (current, expected) => {
    expect(start_of_variation(index, current)).toBe(expected);
  });
});

describe('leaving the game with Escape', () => {
  it.each([
    ['/training', '7', '/training'],
    ['/training/exercises?set=3', '7', '/training/exercises?set=3'],
    ['/training?tab=due', null, '/training?tab=due'],
    ['/trainingfoo', '7', '/collections/7'],
    ['//evil.example/training', '7', '/collections/7'],
    ['/training/\\evil.example', '7', '/collections/7'],
    ['https://evil.example/training', '7', '/collections/7'],
    ['/collections/3', '7', '/collections/7'],
    [null, '7', '/collections/7'],
    [null, null, '/'],
    ['//training', null, '/'],
  ])('return=%s, collection %s → %s', (ret, collection, expected) => {
    expect(escape_target(ret, collection)).toBe(expected);
  });
});
