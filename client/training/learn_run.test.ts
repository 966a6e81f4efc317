import { describe, expect, it } from 'vitest';
import { make_nodes, type NodeRow } from '../game/testing_nodes';
import { build_drill_tree, type Side } from './drill_tree';
import { awaited, idle_learn, learn_lines, learn_resume, learn_step, type LearnEffect, type LearnEvent, type LearnRun } from './learn_run';

// 1.e4 e5 2.Nf3 | 2.Bc4?, and 1…c5 2.Nf3: three leaves; the "?" stays when learning.
const ROWS: NodeRow[] = [
  ['1', null, 'e4'],
  ['2', '1', 'e5'],
  ['3', '2', 'Nf3'],
  ['4', '2', 'Bc4', { nag: 2 }],
  ['5', '1', 'c5'],
  ['6', '5', 'Nf3'],
];
const tree_of = (rows: NodeRow[]) => build_drill_tree(make_nodes(rows), { side: 'white', start_fen: null, cut_after: null, prune: false });
const NOW = () => new Date('2026-05-01T10:00:00Z');

// Drives the run like the screen, with the program's moves and line ends at once.
function driver(rows: NodeRow[], side: Side = 'white', loaded = false) {
  const tree = tree_of(rows);
  const lines = learn_lines(tree);
  let run: LearnRun = idle_learn(side, loaded);
  const effects: LearnEffect[] = [];
  const feed = (event: LearnEvent) => {
    const step = learn_step(tree, lines, run, event, NOW);
    run = step.run;
    for (const effect of step.effects) {
      if (effect.type === 'after') feed({ type: 'timer', generation: effect.generation, timer: effect.timer });
      else effects.push(effect);
    }
  };
  return {
    tree,
    lines,
    feed,
    get run() {
      return run;
    },
    awaited: () => awaited(tree, lines, run),
    sent: <T extends LearnEffect['type']>(type: T) => effects.filter((effect): effect is Extract<LearnEffect, { type: T }> => effect.type === type),
  };
}

describe('learning a game’s lines', () => {
  it('offers three lines for three leaves, depth first with main moves first, nothing pruned', () => {
    expect(learn_lines(tree_of(ROWS))).toEqual([
      ['1', '2', '3'],
      ['1', '2', '4'],
      ['1', '5', '6'],
    ]);
  });

  it('leaves out a line that cannot be played', () => {
    expect(learn_lines(tree_of([...ROWS, ['7', '2', 'Ke7x']]))).toHaveLength(3);
  });

  it('records two wrong moves then the right one as a failed line and saves the next line', () => {
    const learn = driver(ROWS);
    learn.feed({ type: 'start', side: 'white', start: null, resume: null });
    expect(learn.awaited()).toBe('1');
    learn.feed({ type: 'move', san: 'd4' });
    learn.feed({ type: 'move', san: 'c4' });
    expect(learn.run).toMatchObject({ wrong: 2, last_wrong: true, step: 0 });
    learn.feed({ type: 'move', san: 'e4' });
    expect(learn.awaited()).toBe('3');
    learn.feed({ type: 'move', san: 'Nf3' });
    expect(learn.sent('line').map((effect) => effect.result)).toEqual([{ success: false, correctMoves: 2, wrongMoves: 2 }]);
    expect(learn.sent('save').map((effect) => effect.state)).toEqual([
      { v: 1, side: 'white', startNodeId: null, lineIdx: 1, leafId: '4', doneLeaves: ['3'], total: 3, updatedAt: '2026-05-01T10:00:00.000Z' },
    ]);
    expect(learn.sent('hint-followed')).toHaveLength(2);
  });

  it('records nothing for a line with no move of the user’s after the start', () => {
    const learn = driver([['1', null, 'e4'], ['2', '1', 'e5'], ['3', '2', 'Nf3']], 'black');
    learn.feed({ type: 'start', side: 'black', start: '2', resume: null });
    expect(learn.run.finished).toBe(true);
    expect(learn.sent('line')).toEqual([]);
  });

  it('clears the saved state when the last unseen line is finished, and only then', () => {
    const learn = driver(ROWS, 'white', true);
    const resume = learn_resume({ side: 'white', lineIdx: 2, leafId: '6', doneLeaves: ['3', '4'], startNodeId: null }, learn.lines, learn.tree);
    learn.feed({ type: 'start', side: 'white', start: null, resume });
    expect(learn.run.line).toBe(2);
    expect(learn.sent('save')).toEqual([]);
    learn.feed({ type: 'move', san: 'e4' });
    learn.feed({ type: 'move', san: 'Nf3' });
    expect(learn.sent('save').map((effect) => effect.state)).toEqual([null]);
    expect(learn_resume(null, learn.lines, learn.tree)).toBeNull();
  });

  it('a fresh start clears a loaded state; a visitor who never had one writes nothing', () => {
    const loaded = driver(ROWS, 'white', true);
    loaded.feed({ type: 'start', side: 'white', start: null, resume: null });
    expect(loaded.sent('save').map((effect) => effect.state)).toEqual([null]);
    const fresh = driver(ROWS);
    fresh.feed({ type: 'start', side: 'white', start: null, resume: null });
    fresh.feed({ type: 'go', line: 1, save: false });
    expect(fresh.sent('save')).toEqual([]);
  });

  it('steps back to look at earlier positions without moving, and forward again with the next move', () => {
    const learn = driver(ROWS);
    learn.feed({ type: 'start', side: 'white', start: null, resume: null });
    learn.feed({ type: 'move', san: 'e4' });
    learn.feed({ type: 'view', step: -3 });
    expect(learn.run).toMatchObject({ step: 2, view: 0 });
    learn.feed({ type: 'move', san: 'Nf3' });
    expect(learn.run).toMatchObject({ step: 2, view: 0, correct: 1 });
    learn.feed({ type: 'view', step: 9 });
    expect(learn.run.view).toBeNull();
    learn.feed({ type: 'move', san: 'Nf3' });
    expect(learn.run.done).toEqual(new Set(['3']));
  });

  it.each<[string, unknown, number | null]>([
    ['finds the line by its leaf', { lineIdx: 0, leafId: '6', doneLeaves: ['3'] }, 2],
    ['else by its clamped index', { lineIdx: 9, leafId: 'gone', doneLeaves: ['3'] }, 2],
    ['not line 0 with nothing done', { lineIdx: 0, leafId: '3', doneLeaves: [] }, null],
    ['not when every line is done', { lineIdx: 1, doneLeaves: ['3', '4', '6'] }, null],
    ['done leaves no longer in the tree do not count', { lineIdx: 0, doneLeaves: ['gone'] }, null],
  ])('the resume point %s', (_name, saved, line) => {
    const tree = tree_of(ROWS);
    expect(learn_resume(saved, learn_lines(tree), tree)?.line ?? null).toBe(line);
  });
});
