import { describe, expect, it } from 'vitest';
import { make_line, make_nodes, THREE_LINES, type NodeRow } from '../game/testing_nodes';
import { drill_step, idle_run, type DrillEffect, type DrillEvent, type DrillRun, type ResumePoint } from './drill_run';
import { build_drill_tree, type DrillTree, type Side } from './drill_tree';

const ROWS = THREE_LINES;
const tree_of = (rows: NodeRow[], side: Side = 'white') => build_drill_tree(make_nodes(rows), { side, start_fen: null, cut_after: null, prune: true });

// A run driven like the screen drives it, except that the opponent's move and the end of a line come at
// once; `pick` chooses the opponent's move (0 = first open child).
function driver(tree: DrillTree, side: Side = 'white', pick = 0) {
  let run: DrillRun = idle_run(side);
  const effects: DrillEffect[] = [];
  const feed = (event: DrillEvent) => {
    const step = drill_step(tree, run, event, () => pick);
    run = step.run;
    for (const effect of step.effects) {
      if (effect.type !== 'after') effects.push(effect);
      else if (effect.timer.kind === 'opponent' || effect.timer.kind === 'line-end') feed({ type: 'timer', generation: effect.generation, timer: effect.timer });
    }
  };
  return {
    start: (start: string | null = null, resume: ResumePoint | null = null) => feed({ type: 'start', start, side, leaf_set: tree.leaves, resume }),
    move: (san: string) => feed({ type: 'move', san }),
    show: () => feed({ type: 'show' }),
    finish: () => feed({ type: 'finish' }),
    feed,
    get run() {
      return run;
    },
    sent: (type: DrillEffect['type']) => effects.filter((effect) => effect.type === type).map((effect) => ('result' in effect ? effect.result : 'state' in effect ? effect.state : null)),
  };
}

describe('the line drill run', () => {
  it('asks the first child that still has lines open, then the next', () => {
    const drill = driver(tree_of(ROWS));
    drill.start();
    expect(drill.run.expected).toBe('1');
    drill.move('e4');
    // The opponent played e5 (the first open child): the main move is asked first.
    expect(drill.run.expected).toBe('3');
    drill.move('Nf3');
    expect(drill.run.unvisited).toEqual(new Set(['4', '6']));
    drill.move('e4');
    expect(drill.run.expected).toBe('4');
  });

  it('accepts an alternative while it has lines open and refuses it once done, counting nothing', () => {
    const drill = driver(tree_of(ROWS));
    drill.start();
    drill.move('e4');
    drill.move('Bc4');
    expect(drill.sent('line')).toEqual([{ success: true, correctMoves: 2, wrongMoves: 0 }]);
    expect(drill.run.unvisited.has('4')).toBe(false);
    drill.move('e4');
    drill.move('Bc4');
    expect(drill.run.notice).toBe('Nf3');
    expect(drill.run).toMatchObject({ correct: 3, wrong: 0, current: '2', screen: 'playing' });
  });

  it('fails the run on one wrong move even when every line ends right, with its leaf in failedLeafIds', () => {
    const drill = driver(tree_of(ROWS));
    drill.start();
    drill.move('d4');
    expect(drill.run.screen).toBe('show-hint');
    expect(drill.run.feedback).toEqual({ key: 'training.wrongMove', tone: 'bad', expected: 'e4' });
    drill.move('d4');
    expect(drill.run.current).toBe(null);
    for (const san of ['e4', 'Nf3', 'e4', 'Bc4', 'e4', 'Nf3']) drill.move(san);
    expect(drill.run.screen).toBe('completed');
    expect(drill.sent('attempt')).toEqual([
      { success: false, correctMoves: 5, wrongMoves: 1, linesTrained: 3, linesTotal: 3, failedLeafIds: ['3'], lineBased: true },
    ]);
  });

  it('reports two wrong moves and then the right one as a failed line, and each line once', () => {
    const drill = driver(tree_of(ROWS));
    drill.start();
    drill.move('e4');
    drill.show();
    expect(drill.run.feedback?.key).toBe('training.solution');
    drill.move('d4');
    drill.move('Nf3');
    expect(drill.sent('line')).toEqual([{ success: false, correctMoves: 1, wrongMoves: 1 }]);
    drill.move('e4');
    drill.move('d4');
    drill.move('Bc4');
    drill.move('e4');
    drill.move('Nf3');
    expect(drill.sent('line')).toEqual([
      { success: false, correctMoves: 1, wrongMoves: 1 },
      { success: false, correctMoves: 1, wrongMoves: 1 },
      { success: true, correctMoves: 2, wrongMoves: 0 },
    ]);
    // A session is saved after every line but the last; the attempt clears it.
    expect(drill.sent('session')).toHaveLength(2);
  });

  it('a review drills only its lines and saves its task with the session', () => {
    const drill = driver(tree_of(ROWS));
    const review = { type: 'start', start: null, side: 'white', leaf_set: ['4', '6'], review_task_id: '31' } as const;
    drill.feed(review);
    drill.move('e4');
    // The line to 2.Nf3 is not reviewed: 2.Bc4 is asked.
    expect(drill.run.expected).toBe('4');
    drill.move('Bc4');
    expect(drill.sent('session')).toMatchObject([{ reviewTaskId: '31', unvisited: ['6'], total: 2 }]);
    // A restart keeps the run in review.
    drill.feed({ ...review, review_task_id: undefined });
    expect(drill.run.review_task_id).toBe('31');
  });

  it('sends false, 3 and 5 when finished after three of five lines', () => {
    const five = tree_of([['1', null, 'e4'], ['2', '1', 'e5'], ['3', '2', 'Nf3'], ['4', '2', 'Bc4'], ['5', '2', 'd4'], ['6', '2', 'Nc3'], ['7', '2', 'f4']]);
    const drill = driver(five);
    drill.start();
    for (const san of ['e4', 'Nf3', 'e4', 'Bc4', 'e4', 'd4']) drill.move(san);
    drill.finish();
    expect(drill.sent('attempt')).toMatchObject([{ success: false, linesTrained: 3, linesTotal: 5, wrongMoves: 0 }]);
    drill.finish();
    expect(drill.sent('attempt')).toHaveLength(1);
  });

  it('skips unplayable lines and never blocks the run', () => {
    const drill = driver(tree_of([...ROWS, ['7', '2', 'Ke2??x'], ['8', '7', 'Nf6']]));
    drill.start();
    for (const san of ['e4', 'Nf3', 'e4', 'Bc4']) drill.move(san);
    // Both playable lines below e5 are done: the opponent's e5 leads only to the broken one, skipped.
    drill.move('e4');
    expect(drill.run).toMatchObject({ current: null, expected: '1', wrong: 0 });
    drill.move('e4');
    drill.move('Nf3');
    expect(drill.run.screen).toBe('completed');
    expect(drill.sent('attempt')).toMatchObject([{ linesTrained: 4, linesTotal: 4 }]);
  });

  it('sends nothing for a line the opponent plays alone', () => {
    const drill = driver(tree_of([['1', null, 'e4'], ['2', '1', 'e5'], ['3', null, 'd4']], 'black'), 'black');
    drill.start();
    drill.move('e5');
    // e4 e5 was the user's line; d4 alone trained nothing.
    expect(drill.sent('line')).toHaveLength(1);
    expect(drill.run.screen).toBe('completed');
  });

  it('starts a single line at a chosen move and asks the next one', () => {
    const line = build_drill_tree(make_line(['e4', 'e5', 'Nf3', 'Nc6', 'Bb5', 'a6']), { side: 'white', start_fen: null, cut_after: null, prune: true });
    const drill = driver(line);
    drill.start('4');
    expect(drill.run.expected).toBe('5');
  });

  it('ignores a timer from before a restart', () => {
    const tree = tree_of(ROWS);
    let run = drill_step(tree, idle_run('white'), { type: 'start', start: null, side: 'white', leaf_set: tree.leaves }).run;
    const step = drill_step(tree, run, { type: 'move', san: 'e4' }, () => 0);
    const opponent = step.effects.find((effect) => effect.type === 'after' && effect.timer.kind === 'opponent')!;
    run = drill_step(tree, step.run, { type: 'start', start: null, side: 'white', leaf_set: tree.leaves }).run;
    if (opponent.type !== 'after') throw new Error('no timer');
    const late = drill_step(tree, run, { type: 'timer', generation: opponent.generation, timer: opponent.timer });
    expect(late.run).toBe(run);
  });

  it('resumes with the saved counters and unvisited lines', () => {
    const drill = driver(tree_of(ROWS));
    drill.start(null, { side: 'white', start: null, unvisited: ['6'], correct: 4, wrong: 1, has_error: true, failed: ['3'], done: 2, total: 3 });
    drill.move('e4');
    // Only c5 has a line left, so the opponent plays it.
    expect(drill.run.current).toBe('5');
    drill.move('Nf3');
    expect(drill.sent('line')).toEqual([{ success: true, correctMoves: 2, wrongMoves: 0 }]);
    expect(drill.sent('attempt')).toMatchObject([{ success: false, correctMoves: 6, wrongMoves: 1, failedLeafIds: ['3'], linesTrained: 3 }]);
  });

  it('follows the moves changing mid-run', () => {
    const drill = driver(tree_of(ROWS));
    drill.start();
    drill.move('e4');
    expect(drill.run.expected).toBe('3');
    // Nf3 was deleted and d4 added below e5.
    const edited = tree_of([...ROWS.filter((row) => row[0] !== '3'), ['7', '2', 'd4']]);
    const step = drill_step(edited, drill.run, { type: 'tree', tree: edited }, () => 0);
    expect(step.run.expected).toBe('4');
    expect(step.run.unvisited).toEqual(new Set(['4', '6', '7']));
    const gone = tree_of(ROWS.filter((row) => !['2', '3', '4'].includes(row[0])));
    expect(drill_step(gone, drill.run, { type: 'tree', tree: gone }, () => 0).run).toMatchObject({ current: null, expected: '1' });
  });
});
