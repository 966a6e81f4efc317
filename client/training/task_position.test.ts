import { describe, expect, it } from 'vitest';
import { make_nodes } from '../game/testing_nodes';
import { task_node } from './task_position';

// 1.d4 Nf6 2.c4 e6 with 2.Nf3 as a side line that reaches the same position as the main line's 2.c4 (by its fen).
const NODES = make_nodes([
  ['1', null, 'd4'],
  ['2', '1', 'Nf6'],
  ['3', '2', 'c4', { fen: 'p w - - 0 2' }],
  ['4', '3', 'e6', { fen: 'q b - - 0 2' }],
  ['5', '2', 'Nf3', { fen: 'p w - - 5 9' }],
  ['6', '5', 'g6', { fen: 'w b - - 0 2' }],
]);

describe('task node', () => {
  it.each([
    ['main line preferred for a shared position', { fen: 'p w - - 1 1' }, false, '3'],
    ['side line when only it has the position', { fen: 'w b - - 0 1' }, false, '6'],
    ['working game looks for workFen', { fen: 'p w - - 1 1', workFen: 'q b - - 0 1' }, true, '4'],
    ['other games ignore workFen', { fen: 'p w - - 1 1', workFen: 'q b - - 0 1' }, false, '3'],
    ['unknown position: move number and colour', { fen: 'x w - - 0 1', moveNumber: 2, isWhiteMove: false }, false, '4'],
    ['colour missing from the main line: last of the move', { moveNumber: 1, isWhiteMove: false }, false, '2'],
    ['nothing to go by', {}, false, null],
    ['move beyond the game', { moveNumber: 9, isWhiteMove: true }, false, null],
  ])('%s', (_, payload, work, id) => expect(task_node(NODES, payload, work)?.id ?? null).toBe(id));
});
