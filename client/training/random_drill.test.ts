import { describe, expect, it } from 'vitest';
import { make_nodes } from '../game/testing_nodes';
import { answer, ask, clamp_range, idle_random, question_from, reveal, type Question } from './random_drill';

// Main line 1.e4 e5 2.Nf3 Nc6 3.Bb5, with 2.Bc4 beside 2.Nf3 and 1…c5 beside 1…e5.
const NODES = make_nodes([
  ['1', null, 'e4'],
  ['2', '1', 'e5'],
  ['3', '2', 'Nf3'],
  ['4', '3', 'Nc6'],
  ['5', '4', 'Bb5'],
  ['6', '2', 'Bc4'],
  ['7', '1', 'c5'],
]);

describe('the random question', () => {
  it.each<[string, 'white' | 'black', { from: number; to: number }, number, string | null, string[]]>([
    ['a White move in range, alternatives accepted', 'white', { from: 2, to: 4 }, 0, 'Nf3', ['Nf3', 'Bc4']],
    ['the last candidate', 'white', { from: 1, to: 24 }, 0.99, 'Bb5', ['Bb5']],
    ['a Black move with its alternatives', 'black', { from: 1, to: 4 }, 0, 'e5', ['e5', 'c5']],
    ['nothing for Black in 1–1', 'black', { from: 1, to: 1 }, 0, null, []],
  ])('%s', (_name, side, range, random, main, accepted) => {
    const question = question_from('g', NODES, null, side, range, () => random);
    expect(question?.main.san ?? null).toBe(main);
    expect(question?.accepted ?? []).toEqual(accepted);
  });

  it('asks from the position before the move, the start for a first move', () => {
    expect(question_from('g', NODES, null, 'white', { from: 1, to: 1 }, () => 0)?.fen).toBe('rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1');
  });

  it.each([
    [{ from: 0, to: 500 }, { from: 1, to: 120 }],
    [{ from: 30, to: 10 }, { from: 30, to: 30 }],
    [{ from: Number.NaN, to: Number.NaN }, { from: 2, to: 24 }],
  ])('clamps the range %o', (range, expected) => {
    expect(clamp_range(range)).toEqual(expected);
  });
});

describe('answering', () => {
  const question: Question = { game_id: 'g', fen: 'x', accepted: ['Nf3', 'Bc4'], main: { san: 'Nf3', from: 'g1', to: 'f3' } };
  const asked = ask(idle_random, question);

  it('records the first answer only: wrong, wrong again, then right', () => {
    const first = answer(asked, 'd4');
    const second = answer(first.run, 'd3');
    const third = answer(second.run, 'Bc4');
    expect([first, second, third].flatMap((step) => step.effects.filter((effect) => effect.type === 'line'))).toEqual([
      { type: 'line', game_id: 'g', result: { success: false, correctMoves: 0, wrongMoves: 1 } },
    ]);
    expect(third.run).toMatchObject({ correct: 1, wrong: 1, total: 2, solved: true });
  });

  it('counts a question answered after the move was shown as failed', () => {
    expect(answer(reveal(asked), 'Nf3').effects[0]).toEqual({ type: 'line', game_id: 'g', result: { success: false, correctMoves: 0, wrongMoves: 1 } });
  });

  it('accepts an alternative as right at once', () => {
    expect(answer(asked, 'Bc4').effects[0]).toEqual({ type: 'line', game_id: 'g', result: { success: true, correctMoves: 1, wrongMoves: 0 } });
  });
});
