import { describe, expect, it } from 'vitest';
import { fresh_study, study_done, study_move, study_show, study_skip, type StudyRun } from './study_run';

const LINE = ['e4', 'e5', 'Nf3'];

type Act = ['move', string] | ['show'] | ['skip'];
const replay = (acts: Act[]) =>
  acts.reduce<StudyRun>((run, act) => (act[0] === 'move' ? study_move(run, LINE, act[1]) : act[0] === 'show' ? study_show(run, LINE) : study_skip(run, LINE)), fresh_study);

describe('study mode', () => {
  it.each<[string, Act[], Partial<StudyRun>]>([
    ['a right guess counts', [['move', 'e4']], { index: 1, correct: 1, wrong: 0 }],
    ['a wrong guess costs one error and holds the move', [['move', 'd4']], { index: 0, wrong: 1, shown: true }],
    ['two wrong guesses still one error, then the game move uncounted', [['move', 'd4'], ['move', 'c4'], ['move', 'e4']], { index: 1, correct: 0, wrong: 1 }],
    ['showing after a wrong guess costs nothing more', [['move', 'd4'], ['show']], { wrong: 1 }],
    ['showing costs one error', [['show'], ['move', 'e4']], { index: 1, correct: 0, wrong: 1 }],
    ['skipping counts nothing', [['skip'], ['skip']], { index: 2, correct: 0, wrong: 0 }],
  ])('%s', (_name, acts, expected) => {
    expect(replay(acts)).toMatchObject(expected);
  });

  it('ends after the last move', () => {
    const run = replay([['move', 'e4'], ['move', 'e5'], ['move', 'Nf3']]);
    expect(study_done(run, LINE)).toBe(true);
    expect(study_move(run, LINE, 'Nc6')).toBe(run);
  });
});
