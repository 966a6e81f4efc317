import { describe, expect, it } from 'vitest';
import { fold_games } from './fold_games';
import { comment_groups, game_label } from './tree_comments';
import { tree_answer } from './tree_fixture';

describe('comments at a position', () => {
  it.each([
    [{ white: 'Carlsen, Magnus', black: 'Caruana, Fabiano', gameDate: '2018.11.09' }, 'Carlsen – Caruana 2018'],
    [{ white: 'Tal', black: 'Botvinnik, M.', gameDate: '1960-03-15' }, 'Tal – Botvinnik 1960'],
    [{ white: 'Kim, Lee', black: null, gameDate: '????.??.??' }, 'Kim – ?'],
    [{ white: '', black: 'Lund, Kari', gameDate: null }, '? – Lund'],
  ])('names %j as %s', (game, label) => {
    expect(game_label(game)).toBe(label);
  });

  it('groups identical texts and names each game once', () => {
    const tree = fold_games(
      tree_answer([
        { id: '1', white: 'Berg, Ola', black: 'Lund, Kari', gameDate: '2024.01.05', lines: [{ moves: 'e4 e5', comments: { 1: ['', 'The  classical\nreply.'] } }] },
        {
          id: '2',
          white: 'Kim, Lee',
          black: 'Berg, Ola',
          lines: [
            { moves: 'e4 e5', comments: { 1: ['', 'The classical reply.'] } },
            { moves: 'e5', from: '1', side: true, comments: { 0: ['', 'The classical  reply.'] } },
          ],
        },
        { id: '3', white: 'Lund, Kari', black: 'Kim, Lee', lines: [{ moves: 'e4 e5', comments: { 1: ['Now', 'The classical reply.'] } }] },
      ]),
      'en',
    );
    expect(comment_groups(tree, tree.nodes.get('|e4|e5')!.fen)).toEqual([
      {
        before: '',
        after: 'The classical reply.',
        sources: [
          { gameId: '1', game: 'Berg – Lund 2024', san: 'e5' },
          { gameId: '2', game: 'Kim – Berg', san: 'e5' },
        ],
      },
      { before: 'Now', after: 'The classical reply.', sources: [{ gameId: '3', game: 'Lund – Kim', san: 'e5' }] },
    ]);
    expect(comment_groups(tree, tree.nodes.get('|e4')!.fen)).toEqual([]);
  });
});
