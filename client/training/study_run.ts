// Study mode: the main line of a model game replayed by guessing every move. Nothing is recorded.
import { moves_match } from './moves_match';

export interface StudyRun {
  // Index of the move to guess; the length of the line when the game is done.
  index: number;
  // This move already cost its error: a wrong guess or a shown solution.
  erred: boolean;
  shown: boolean;
  correct: number;
  wrong: number;
  last: 'correct' | 'wrong' | 'solution' | null;
}

export const fresh_study: StudyRun = { index: 0, erred: false, shown: false, correct: 0, wrong: 0, last: null };

const next_move = (run: StudyRun, counted: boolean): StudyRun => ({
  ...run,
  index: run.index + 1,
  erred: false,
  shown: false,
  correct: run.correct + (counted ? 1 : 0),
  last: counted ? 'correct' : null,
});

export function study_move(run: StudyRun, line: string[], san: string): StudyRun {
  const expected = line[run.index];
  if (expected === undefined) return run;
  // A guess after the move was shown or missed only lets the game go on.
  if (moves_match(san, expected)) return { ...next_move(run, !run.erred && !run.shown), last: 'correct' };
  if (run.erred || run.shown) return run;
  return { ...run, erred: true, shown: true, wrong: run.wrong + 1, last: 'wrong' };
}

export function study_show(run: StudyRun, line: string[]): StudyRun {
  if (run.index >= line.length || run.erred || run.shown) return run;
  return { ...run, erred: true, shown: true, wrong: run.wrong + 1, last: 'solution' };
}

export function study_skip(run: StudyRun, line: string[]): StudyRun {
  return run.index >= line.length ? run : next_move(run, false);
}

export const study_done = (run: StudyRun, line: string[]) => line.length > 0 && run.index >= line.length;
