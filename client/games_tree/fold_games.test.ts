import { describe, expect, it } from 'vitest';
import { position_key, START_KEY } from '../chess/position_key';
import { fold_games } from './fold_games';
import { tree_answer } from './tree_fixture';

const SET_UP = '4k3/8/8/8/8/8/4P3/4K3 w - - 0 1';

const children = (answer: ReturnType<typeof tree_answer>, key: string) => fold_games(answer, 'en').nodes.get(key)?.children;

describe('folding games into a tree', () => {
  it('leaves out a game from another start and keeps the others on one root', () => {
    const answer = tree_answer([
      { id: '1', lines: [{ moves: 'e4 e5' }] },
      { id: '2', startingFen: SET_UP, lines: [{ moves: 'e4' }] },
      { id: '3', lines: [{ moves: 'e4 c5' }] },
    ]);
    const tree = fold_games(answer, 'en');
    expect(tree.rootFen).toBe(START_KEY);
    expect(tree.excluded.map((g) => g.id)).toEqual(['2']);
    expect(tree.games.map((g) => g.id)).toEqual(['1', '3']);
    expect(tree.nodes.get('')?.children).toEqual(['|e4']);
    expect(tree.nodes.get('|e4')?.gameIds).toEqual(['1', '3']);
  });

  it('roots the tree at the start most games share', () => {
    const answer = tree_answer([
      { id: '1', startingFen: SET_UP, lines: [{ moves: 'e4' }] },
      { id: '2', lines: [{ moves: 'd4' }] },
      { id: '3', startingFen: SET_UP, lines: [{ moves: 'Kd2' }] },
    ]);
    const tree = fold_games(answer, 'en');
    expect(tree.rootFen).toBe(position_key(SET_UP));
    expect(tree.excluded.map((g) => g.id)).toEqual(['2']);
  });

  it('finds parents within their own game whatever order the moves come in', () => {
    // Both games number their moves from 1, so the ids collide.
    const answer = tree_answer([
      { id: '1', lines: [{ moves: 'e4 e5 Nf3' }] },
      { id: '2', lines: [{ moves: 'e4 c5' }] },
    ]);
    const tree = fold_games({ ...answer, nodes: [...answer.nodes].reverse() }, 'en');
    expect([...tree.nodes.keys()].sort()).toEqual(['', '|e4', '|e4|c5', '|e4|e5', '|e4|e5|Nf3']);
    expect(tree.nodes.get('|e4|e5|Nf3')).toMatchObject({ parentKey: '|e4|e5', gameIds: ['1'], moveNumber: 2, isWhite: true });
    expect(tree.nodes.get('|e4|c5')).toMatchObject({ gameIds: ['2'], moveNumber: 1, isWhite: false });
  });

  it('orders children by games, then main-line games, then the move in the reader’s language', () => {
    const side_line = tree_answer([
      { id: '1', lines: [{ moves: 'e4 e5' }, { moves: 'c5', from: '1', side: true }, { moves: 'a6', from: '1', side: true }] },
      { id: '2', lines: [{ moves: 'e4 c5' }] },
    ]);
    expect(children(side_line, '|e4')).toEqual(['|e4|c5', '|e4|e5', '|e4|a6']);
    expect(fold_games(side_line, 'en').nodes.get('|e4|c5')).toMatchObject({ gameIds: ['1', '2'], mainGameIds: ['2'] });

    // Code-point order would put the knight first.
    const ties = tree_answer([
      { id: '1', lines: [{ moves: 'Nf3' }] },
      { id: '2', lines: [{ moves: 'e4' }] },
      { id: '3', lines: [{ moves: 'd4' }] },
    ]);
    expect(children(ties, '')).toEqual(['|d4', '|e4', '|Nf3']);
  });

  it('lists transpositions under their position', () => {
    const answer = tree_answer([
      { id: '1', lines: [{ moves: 'e4 e5 Nf3 Nc6' }] },
      { id: '2', lines: [{ moves: 'Nf3 Nc6 e4 e5' }] },
    ]);
    const tree = fold_games(answer, 'en');
    const fen = tree.nodes.get('|e4|e5|Nf3|Nc6')!.fen;
    expect(tree.byFen.get(fen)).toEqual(['|e4|e5|Nf3|Nc6', '|Nf3|Nc6|e4|e5']);
    expect(tree.byFen.get(START_KEY)).toEqual(['']);
  });

  it('gathers comments by position in game order, each once', () => {
    const answer = tree_answer([
      { id: '7', startingComment: ' An old line. ', lines: [{ moves: 'e4 e5', comments: { 1: ['', 'Solid.'] } }] },
      {
        id: '8',
        lines: [
          { moves: 'e4 e5', comments: { 1: ['Classical', 'Solid.'] } },
          { moves: 'e5', from: '1', side: true, comments: { 0: ['Classical', 'Solid.'] } },
        ],
      },
    ]);
    // The second game's moves come first in the answer; the games' order still decides.
    const tree = fold_games({ ...answer, nodes: [...answer.nodes].reverse() }, 'en');
    const after_e5 = tree.nodes.get('|e4|e5')!.fen;
    expect(tree.comments.get(after_e5)).toEqual([
      { gameId: '7', san: 'e5', before: '', after: 'Solid.' },
      { gameId: '8', san: 'e5', before: 'Classical', after: 'Solid.' },
    ]);
    expect(tree.comments.get(START_KEY)).toEqual([{ gameId: '7', san: '', before: '', after: 'An old line.' }]);
  });
});
