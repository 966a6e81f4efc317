import { describe, expect, it } from 'vitest';
import { task_move_cell } from './task_move_cell';
import { make_task } from './task_testing';

describe('task move cell', () => {
  it.each([
    [
      'white deviation seen three times',
      make_task({ payload: { moveNumber: 3, isWhiteMove: true, moveSan: 'Nc3', expectedSan: ['Nf3'], count: 3 } }),
      { dismissed: false, move: '3.Nc3', instead_of: 'Nf3', count: 3, failed_lines: null },
    ],
    [
      'black deviation with five expected moves, dismissed',
      make_task({ status: 'dismissed', kind: 'deviation-theirs', payload: { moveNumber: 2, isWhiteMove: false, moveSan: 'g6', expectedSan: ['e6', 'd5', 'c5', 'Nf6', 'b6'], count: 1 } }),
      { dismissed: true, move: '2…g6', instead_of: 'e6, d5, c5, Nf6…', count: null, failed_lines: null },
    ],
    [
      'imported game: no expected moves shown',
      make_task({ kind: 'review-import', payload: { moveNumber: 10, isWhiteMove: false, moveSan: 'O-O', expectedSan: ['a6'] } }),
      { dismissed: false, move: '10…O-O', instead_of: null, count: null, failed_lines: null },
    ],
    [
      'failed lines without a move',
      make_task({ kind: 'review-failed', payload: { failedLeafIds: ['4', '9'] } }),
      { dismissed: false, move: null, instead_of: null, count: null, failed_lines: 2 },
    ],
    ['no payload at all', make_task({ kind: 'review-failed', payload: null }), { dismissed: false, move: null, instead_of: null, count: null, failed_lines: 0 }],
  ])('%s', (_, task, cell) => expect(task_move_cell(task)).toEqual(cell));
});
