import { describe, expect, it } from 'vitest';
import type { ParsedGame } from '../endpoints/imports';
import { parsed_document } from './parsed_document';

const game = (rootFen: string | null, moves = 3): ParsedGame => ({
  white: 'A',
  black: 'B',
  whiteElo: null,
  blackElo: null,
  event: null,
  site: null,
  gameDate: null,
  round: null,
  result: '*',
  eco: null,
  opening: null,
  timeControl: null,
  startingComment: null,
  rootFen,
  nodes: Array.from({ length: moves }, (_, i) => ({
    tempId: i + 1,
    parentTempId: i === 0 ? null : i,
    san: 'x',
    uci: 'a1a2',
    fenAfter: 'k',
    fenHash: '',
    moveNumber: 1,
    isWhiteMove: i % 2 === 0,
    isMainLine: true,
    orderIndex: 0,
    nag: null,
    nag2: null,
    commentBefore: null,
    commentAfter: null,
    cbAnnotations: null,
  })),
});

describe('a parsed game as a read-only document', () => {
  it.each([
    [null, null],
    ['', null],
    ['rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1', null],
    ['8/8/8/8/8/8/8/K1k5 w - -', '8/8/8/8/8/8/8/K1k5 w - - 0 1'],
    ['8/8/8/8/8/8/8/K1k5 b - - 3 40', '8/8/8/8/8/8/8/K1k5 b - - 3 40'],
  ])('starting position %j → %j', (root, starting) => {
    expect(parsed_document(game(root), 'x').header.startingFen).toBe(starting);
  });

  it('maps ids, counts full moves rounded up and keeps nothing editable', () => {
    const doc = parsed_document(game(null), 'tolvek:5', { databaseName: 'Tolvek Archive' });
    expect(doc.nodes.map((n) => [n.id, n.parentId])).toEqual([
      ['1', null],
      ['2', '1'],
      ['3', '2'],
    ]);
    expect(doc.header).toMatchObject({ id: 'tolvek:5', moveCount: 2, role: 'reader', isReference: true, databaseName: 'Tolvek Archive' });
    expect(doc.nodes.every((n) => n.boardAnnotations === null)).toBe(true);
  });
});
