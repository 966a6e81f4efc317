import { describe, expect, it } from 'vitest';
import { append_step, line_history, step_key } from './prep_board';

describe('the preparation board history', () => {
  it('replays a line up to its first illegal move and selects the last position', () => {
    const history = line_history(['e4', 'c5', 'Nf3', 'Ke8', 'd4']);
    expect(history.steps.map((step) => step.san)).toEqual([null, 'e4', 'c5', 'Nf3']);
    expect(history.at).toBe(3);
  });

  it('drops the later positions when a move is made in the middle', () => {
    const back = step_key(line_history(['e4', 'c5', 'Nf3']), 'ArrowLeft');
    const branched = append_step(back, 'Nc3');
    expect(branched.steps.map((step) => step.san)).toEqual([null, 'e4', 'c5', 'Nc3']);
    expect(append_step(branched, 'e4')).toBe(branched);
  });

  it.each([
    ['ArrowLeft', 1],
    ['ArrowRight', 3],
    ['ArrowUp', 0],
    ['Home', 0],
    ['ArrowDown', 3],
    ['End', 3],
  ] as const)('%s from the middle goes to %i', (key, at) => {
    expect(step_key({ ...line_history(['e4', 'e5', 'Nf3']), at: 2 }, key).at).toBe(at);
  });

  it('stays inside the history', () => {
    expect(step_key(line_history([]), 'ArrowLeft').at).toBe(0);
    expect(step_key(line_history(['e4']), 'ArrowRight').at).toBe(1);
  });
});
