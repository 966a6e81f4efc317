import { describe, expect, it } from 'vitest';
import { fold_games } from './fold_games';
import { tree_answer } from './tree_fixture';
import { choose, MAX_FOLLOW, restore_walk, walk_by_key, type Walk } from './tree_walk';

// a → b → c, and x beside a.
const FIRST: Record<string, string> = { '': 'a', a: 'b', b: 'c' };
const first_next = (key: string) => FIRST[key];
const walk = (trail: string[], cursor: number): Walk => ({ trail, cursor });

describe('walking the tree', () => {
  it.each([
    ['Left steps back', walk(['a', 'b'], 1), 'ArrowLeft', walk(['a', 'b'], 0)],
    ['Left stays at the start', walk(['a'], -1), 'ArrowLeft', walk(['a'], -1)],
    ['Right follows the trail', walk(['x', 'b'], 0), 'ArrowRight', walk(['x', 'b'], 1)],
    ['Right at the trail’s end takes the first next move', walk(['a'], 0), 'ArrowRight', walk(['a', 'b'], 1)],
    ['Right at a leaf stays', walk(['a', 'b', 'c'], 2), 'ArrowRight', walk(['a', 'b', 'c'], 2)],
    ['Home goes to the start', walk(['a', 'b'], 1), 'Home', walk(['a', 'b'], -1)],
    ['Up goes to the start', walk(['a', 'b'], 1), 'ArrowUp', walk(['a', 'b'], -1)],
    ['End goes to the trail’s end', walk(['x', 'b'], -1), 'End', walk(['x', 'b'], 1)],
    ['Down at the trail’s end follows first moves to the leaf', walk(['a'], 0), 'ArrowDown', walk(['a', 'b', 'c'], 2)],
    ['End from an empty trail', walk([], -1), 'End', walk(['a', 'b', 'c'], 2)],
  ])('%s', (_name, from, key, expected) => {
    expect(walk_by_key(from, key, first_next)).toEqual(expected);
  });

  it('ignores other keys', () => {
    expect(walk_by_key(walk([], -1), 'a', first_next)).toBeNull();
  });

  it('stops following first moves that go round in circles', () => {
    const end = walk_by_key(walk([], -1), 'End', (key) => (key === 'p' ? 'q' : 'p'))!;
    expect(end.trail).toHaveLength(MAX_FOLLOW);
    expect(end.cursor).toBe(MAX_FOLLOW - 1);
  });

  it('keeps the trail for its own next step and cuts it for another', () => {
    expect(choose(walk(['a', 'b', 'c'], 0), 'b')).toEqual(walk(['a', 'b', 'c'], 1));
    expect(choose(walk(['a', 'b', 'c'], 0), 'x')).toEqual(walk(['a', 'x'], 1));
    expect(choose(walk(['a', 'b'], -1), 'x')).toEqual(walk(['x'], 0));
  });
});

describe('a stored walk', () => {
  const tree = fold_games(tree_answer([{ id: '1', lines: [{ moves: 'e4 e5' }] }]), 'en');

  it.each([
    ['a walk within the tree', JSON.stringify(walk(['|e4', '|e4|e5'], 0)), walk(['|e4', '|e4|e5'], 0)],
    ['the start', JSON.stringify(walk([], -1)), walk([], -1)],
    ['a step the tree lost', JSON.stringify(walk(['|e4', '|e4|c5'], 0)), null],
    ['a cursor past the trail', JSON.stringify(walk(['|e4'], 1)), null],
    ['broken text', '{"trail":', null],
    ['nothing', null, null],
  ])('%s', (_name, stored, expected) => {
    expect(restore_walk(stored, tree)).toEqual(expected);
  });
});
