import { expect, it } from 'vitest';
import type { MoveNode } from '../game/game_types';
import { read_pgn_game, type ParsedPgnGame } from './read_pgn_game';
import { write_pgn_game } from './write_pgn_game';

const FIXTURE = `[Event "Club"]
[White "Ann"]
[Black "Bo"]
[Result "1-0"]

{ A sharp game } 1. e4 { [%clk 1:02:03] } 1... c5 $5 { [%clk 1:01:00] Sicilian } (1... e5 2. Nf3 $1 (2. f4 $16 exf4 $36) 2... Nc6)
({ Quieter } 1... c6 $6) 2. Nf3 d6 $2 { [%clk 0:59:58] } 3. d4 cxd4 4. Nxd4 Nf6 $14 5. Nc3 a6 1-0`;

function read(text: string): ParsedPgnGame {
  const game = read_pgn_game(text);
  if (!game) throw new Error('no game');
  return game;
}

function to_move_nodes(game: ParsedPgnGame): MoveNode[] {
  return game.nodes.map((node) => ({
    id: String(node.tempId),
    parentId: node.parentTempId === null ? null : String(node.parentTempId),
    fen: node.fenAfter,
    fenHash: '',
    moveSan: node.san,
    moveUci: node.uci,
    moveNumber: node.moveNumber,
    isWhiteMove: node.isWhiteMove,
    isMainLine: node.isMainLine,
    orderIndex: node.orderIndex,
    nag: node.nag,
    nag2: node.nag2,
    commentBefore: node.commentBefore,
    commentAfter: node.commentAfter,
    cbAnnotations: node.cbAnnotations,
    boardAnnotations: null,
    tags: [],
  }));
}

it('reads back what it writes', () => {
  const first = read(FIXTURE);
  const text = write_pgn_game({ event: 'Club', white: 'Ann', black: 'Bo', result: '1-0', startingComment: first.startingComment }, to_move_nodes(first));
  const second = read(text);
  expect(first.nodes).toHaveLength(16);
  expect(second.nodes).toEqual(first.nodes);
  expect(second.startingComment).toBe('A sharp game');
  expect(second.headers).toMatchObject({ Event: 'Club', White: 'Ann', Black: 'Bo', Result: '1-0' });
});
