import { describe, expect, it } from 'vitest';
import { START_FEN } from '../chess/position_key';
import { board_choice, board_fen, move_arrows } from './board_position';
import { fold_games } from './fold_games';
import type { NextMove } from './next_moves';
import { tree_answer } from './tree_fixture';

const move = (san: string, uci: string): NextMove => ({ key: `|${san}`, san, uci, gameIds: [], mainGameIds: [] });

describe('the board in the tree', () => {
  it.each([
    ['a played move', START_FEN, 'g1', 'f3', [move('e4', 'e2e4'), move('Nf3!', 'g1f3')], 'Nf3!'],
    ['a move no game played', START_FEN, 'd2', 'd4', [move('e4', 'e2e4')], undefined],
    ['an illegal drag', START_FEN, 'e2', 'e5', [move('e4', 'e2e4')], undefined],
    ['a pawn promoting to a queen', '7k/P7/8/8/8/8/8/K7 w - - 0 1', 'a7', 'a8', [move('a8=N', 'a7a8n'), move('a8=Q+', 'a7a8q')], 'a8=Q+'],
    ['the king dropped on its rook', 'r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1', 'e1', 'h1', [move('O-O', 'e1g1')], 'O-O'],
  ])('takes %s', (_name, fen, from, to, moves, san) => {
    expect(board_choice(fen, from, to, moves)?.san).toBe(san);
  });

  it('draws arrows for the first three moves, castling as the king’s move', () => {
    const moves = [move('O-O', 'e1h1'), move('d4', 'd2d4'), move('c4', 'c2c4'), move('Nc3', 'b1c3')];
    expect(move_arrows(moves)).toEqual([
      { from: 'e1', to: 'g1' },
      { from: 'd2', to: 'd4' },
      { from: 'c2', to: 'c4' },
    ]);
  });

  it('numbers the position by the move to come', () => {
    const tree = fold_games(tree_answer([{ id: '1', lines: [{ moves: 'e4 e5 Nf3' }] }]), 'en');
    expect(['', '|e4', '|e4|e5|Nf3'].map((key) => board_fen(tree.nodes.get(key)!).split(' ').slice(1).join(' '))).toEqual([
      'w KQkq - 0 1',
      'b KQkq - 0 1',
      'b KQkq - 0 2',
    ]);
  });
});
