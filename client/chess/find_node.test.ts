import { describe, expect, it } from 'vitest';
import { find_node_by_position } from './find_node';

const A = 'rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq -';
const B = 'rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq -';

const node = (id: string, fen: string, isMainLine: boolean, moveNumber: number, isWhiteMove: boolean) => ({ id, fen, isMainLine, moveNumber, isWhiteMove });

describe('find_node_by_position', () => {
  const nodes = [
    node('side-late', A, false, 5, true),
    node('side-early', A, false, 1, true),
    node('main-late', B, true, 9, false),
    node('side-b', B, false, 1, false),
    node('main-early', B, true, 3, false),
  ];

  it.each([
    ['the earliest of the side-line nodes when none is on the main line', `${A} 1 1`, 'side-early'],
    ['a main-line node before an earlier side-line one, the earliest main-line one', B, 'main-early'],
    ['nothing for a position that is not in the game', 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1', null],
  ])('finds %s', (_, fen, id) => {
    expect(find_node_by_position(nodes, fen)?.id ?? null).toBe(id);
  });

  it('compares keys, ignoring counters and spacing', () => {
    expect(find_node_by_position([node('n', `${A}  7 30`, true, 1, true)], ` ${A} 0 1`)?.id).toBe('n');
  });

  it('is none for no nodes', () => {
    expect(find_node_by_position([], A)).toBeNull();
  });
});
