import { describe, expect, it } from 'vitest';
import { fold_games } from './fold_games';
import { games_here, next_moves, results } from './next_moves';
import { tree_answer } from './tree_fixture';

const collator = new Intl.Collator('en');
const summary = (moves: ReturnType<typeof next_moves>) => moves.map((m) => [m.san, m.key, m.gameIds]);

describe('next moves at a position', () => {
  // Games 1 and 3 reach the position by 1.e4 e5 2.Nf3 Nc6, game 2 by 1.Nf3 Nc6 2.e4 e5 and again in a side line.
  const tree = fold_games(
    tree_answer([
      { id: '1', result: '1-0', lines: [{ moves: 'e4 e5 Nf3 Nc6 Bb5' }] },
      { id: '2', result: '1/2-1/2', lines: [{ moves: 'Nf3 Nc6 e4 e5 Bb5' }, { moves: 'e4 e5 Nf3 Nc6 Bb5', side: true }] },
      { id: '3', result: '0-1', lines: [{ moves: 'e4 e5 Nf3 Nc6 Bc4' }] },
    ]),
    'en',
  );

  it('joins the moves of every way into the position, each game once, keeping the reader’s own line', () => {
    expect(summary(next_moves(tree, '|e4|e5|Nf3|Nc6', collator))).toEqual([
      ['Bb5', '|e4|e5|Nf3|Nc6|Bb5', ['1', '2']],
      ['Bc4', '|e4|e5|Nf3|Nc6|Bc4', ['3']],
    ]);
    expect(summary(next_moves(tree, '|Nf3|Nc6|e4|e5', collator))).toEqual([
      ['Bb5', '|Nf3|Nc6|e4|e5|Bb5', ['1', '2']],
      ['Bc4', '|e4|e5|Nf3|Nc6|Bc4', ['3']],
    ]);
    expect(games_here(tree, tree.nodes.get('|Nf3|Nc6|e4|e5')!.fen)).toBe(3);
  });

  it('takes a check sign or a glyph for the same move', () => {
    const glyphs = fold_games(
      tree_answer([
        { id: '1', lines: [{ moves: 'e4 e5 Nf3' }] },
        { id: '2', lines: [{ moves: 'e4 e5 Nf3+' }] },
        { id: '3', lines: [{ moves: 'e4 e5 Nf3!?' }] },
      ]),
      'en',
    );
    expect(summary(next_moves(glyphs, '|e4|e5', collator))).toEqual([['Nf3', '|e4|e5|Nf3', ['1', '2', '3']]]);
  });

  it('has nothing after the last move', () => {
    expect(next_moves(tree, '|e4|e5|Nf3|Nc6|Bc4', collator)).toEqual([]);
  });

  it('counts results from White’s side', () => {
    const all = fold_games(
      tree_answer(['1-0', '1-0', '0-1', '1/2-1/2', '*', ''].map((result, index) => ({ id: String(index), result, lines: [{ moves: 'e4' }] }))),
      'en',
    );
    expect(results(all, ['0', '1', '2', '3', '4', '5'])).toEqual({ white: 2, draws: 1, black: 1 });
    expect(results(tree, ['3'])).toEqual({ white: 0, draws: 0, black: 1 });
  });
});
