import { describe, expect, it } from 'vitest';
import { fold_games } from './fold_games';
import { follow_game } from './follow_game';
import { tree_answer } from './tree_fixture';

describe('following a game from the tree', () => {
  const tree = fold_games(
    tree_answer([
      { id: '1', lines: [{ moves: 'e4 e5 Nf3 Nc6' }, { moves: 'Bc4 Nf6', from: '2', side: true }] },
      // Reaches 1.e4 e5 2.Nf3 Nc6 the other way round.
      { id: '2', lines: [{ moves: 'Nf3 Nc6 e4 e5 Bb5' }] },
    ]),
    'en',
  );
  const fen = (key: string) => tree.nodes.get(key)!.fen;

  it.each([
    ['at the start', '1', '', ['|e4', '|e4|e5', '|e4|e5|Nf3', '|e4|e5|Nf3|Nc6'], -1],
    ['along its main line', '1', '|e4|e5', ['|e4', '|e4|e5', '|e4|e5|Nf3', '|e4|e5|Nf3|Nc6'], 1],
    ['into its side line', '1', '|e4|e5|Bc4', ['|e4', '|e4|e5', '|e4|e5|Bc4', '|e4|e5|Bc4|Nf6'], 2],
    ['by its own move order', '2', '|e4|e5|Nf3|Nc6', ['|Nf3', '|Nf3|Nc6', '|Nf3|Nc6|e4', '|Nf3|Nc6|e4|e5', '|Nf3|Nc6|e4|e5|Bb5'], 3],
  ])('%s', (_name, game, at, trail, cursor) => {
    expect(follow_game(tree, game, fen(at))).toEqual({ trail, cursor });
  });
});
