// One run of the line drill as (state, event) → (state, effects). Timers are effects the screen runs and
// feeds back as events stamped with the run's generation, so a step from before a restart does nothing.
import type { AttemptResult, DrillSessionState, LineResult } from './training_types';
import { moves_match } from './moves_match';
import { children_of, leaves_below, turn_at, type DrillTree, type Side } from './drill_tree';

export const OPPONENT_MS = 600;
export const LINE_END_MS = 800;
export const CORRECT_MS = 700;
export const NOTICE_MS = 6_000;

export type Feedback =
  | { key: 'training.correct' | 'training.correctAlternative' | 'training.branchDone' | 'training.lineSkipped'; tone: 'good' | 'info' }
  | { key: 'training.wrongMove' | 'training.solution'; tone: 'bad'; expected: string };

export interface ResumePoint {
  side: Side;
  start: string | null;
  unvisited: string[];
  correct: number;
  wrong: number;
  has_error: boolean;
  failed: string[];
  done: number;
  total: number;
}

export interface DrillRun {
  generation: number;
  screen: 'playing' | 'show-hint' | 'completed';
  side: Side;
  start: string | null;
  leaf_set: ReadonlySet<string>;
  unvisited: ReadonlySet<string>;
  current: string | null;
  expected: string | null;
  feedback: Feedback | null;
  // Stamps the feedback so that clearing an old one leaves a newer one standing.
  feedback_seq: number;
  // "You already trained that alternative…", naming the expected move.
  notice: string | null;
  notice_seq: number;
  correct: number;
  wrong: number;
  line_correct: number;
  line_wrong: number;
  has_error: boolean;
  line_error: boolean;
  failed: ReadonlySet<string>;
  reported: ReadonlySet<string>;
  // The leaf of the line just finished, shown until the next line's first move.
  previous_line: string | null;
  // Waiting for the opponent's move or the end of a line: the user's moves are refused.
  busy: boolean;
  review_task_id: string | null;
  summary: { success: boolean; trained: number; total: number } | null;
}

export type Timer = { kind: 'opponent'; move: string } | { kind: 'line-end' } | { kind: 'clear-feedback'; seq: number } | { kind: 'clear-notice'; seq: number };

export type DrillEvent =
  | { type: 'start'; start: string | null; side: Side; leaf_set: string[]; resume?: ResumePoint | null; review_task_id?: string | null }
  | { type: 'move'; san: string }
  | { type: 'show' }
  | { type: 'finish' }
  | { type: 'timer'; generation: number; timer: Timer }
  | { type: 'tree'; tree: DrillTree };

export type DrillEffect =
  | { type: 'line'; result: LineResult }
  | { type: 'session'; state: DrillSessionState }
  | { type: 'attempt'; result: AttemptResult }
  | { type: 'after'; ms: number; generation: number; timer: Timer };

export interface Step {
  run: DrillRun;
  effects: DrillEffect[];
}

export function idle_run(side: Side): DrillRun {
  return {
    generation: 0,
    screen: 'playing',
    side,
    start: null,
    leaf_set: new Set(),
    unvisited: new Set(),
    current: null,
    expected: null,
    feedback: null,
    feedback_seq: 0,
    notice: null,
    notice_seq: 0,
    correct: 0,
    wrong: 0,
    line_correct: 0,
    line_wrong: 0,
    has_error: false,
    line_error: false,
    failed: new Set(),
    reported: new Set(),
    previous_line: null,
    busy: false,
    review_task_id: null,
    summary: null,
  };
}

// `random` picks the opponent's move among its open children: a number in [0, 1).
export function drill_step(tree: DrillTree, run: DrillRun, event: DrillEvent, random: () => number = Math.random): Step {
  switch (event.type) {
    case 'start':
      return start(tree, run, event, random);
    case 'move':
      return play(tree, run, event.san, random);
    case 'show':
      if (run.screen !== 'playing' || run.expected === null || run.busy) return { run, effects: [] };
      return { run: wrong_move(tree, run, 'training.solution'), effects: [] };
    case 'finish':
      return complete(run, false);
    case 'timer':
      return event.generation === run.generation ? timer(tree, run, event.timer, random) : { run, effects: [] };
    case 'tree':
      return tree_changed(event.tree, run, random);
  }
}

function start(tree: DrillTree, run: DrillRun, event: Extract<DrillEvent, { type: 'start' }>, random: () => number): Step {
  const resume = event.resume ?? null;
  const start_node = event.start !== null && children_of(tree, event.start).length > 0 ? event.start : null;
  const leaf_set = new Set(event.leaf_set);
  const fresh: DrillRun = {
    ...idle_run(event.side),
    generation: run.generation + 1,
    review_task_id: event.review_task_id === undefined ? run.review_task_id : event.review_task_id,
    start: start_node,
    current: start_node,
    leaf_set,
    unvisited: new Set(resume ? resume.unvisited : leaf_set),
    correct: resume?.correct ?? 0,
    wrong: resume?.wrong ?? 0,
    line_correct: resume?.correct ?? 0,
    line_wrong: resume?.wrong ?? 0,
    has_error: resume?.has_error ?? false,
    failed: new Set(resume?.failed ?? []),
  };
  return advance(tree, fresh, random);
}

// Runs whenever the current node changes while playing.
function advance(tree: DrillTree, run: DrillRun, random: () => number): Step {
  const children = children_of(tree, run.current);
  if (children.length === 0) return leaf_reached(run);
  const open = (id: string) => [...leaves_below(tree, id)].some((leaf) => run.unvisited.has(leaf));
  const legal = children.filter((id) => tree.fen_after.has(id));
  const legal_open = legal.filter(open);
  if (legal_open.length === 0) {
    const open_children = children.filter(open);
    if (open_children.length > 0 || legal.length === 0) {
      const skipped = open_children.length > 0 ? open_children.flatMap((id) => [...leaves_below(tree, id)]) : [...leaves_below(tree, run.current)];
      return finish_line(run, without(run.unvisited, skipped), { key: 'training.lineSkipped', tone: 'info' }, []);
    }
  }
  if (turn_at(tree, run.current) === run.side) {
    return { run: { ...run, expected: legal_open[0] ?? legal[0]!, busy: false }, effects: [] };
  }
  const choices = legal_open.length > 0 ? legal_open : [legal[0]!];
  const move = choices[Math.min(choices.length - 1, Math.floor(random() * choices.length))]!;
  return { run: { ...run, expected: null, busy: true }, effects: [after(run, OPPONENT_MS, { kind: 'opponent', move })] };
}

function leaf_reached(run: DrillRun): Step {
  const leaf = run.current!;
  const failed = run.line_error ? new Set([...run.failed, leaf]) : run.failed;
  const effects: DrillEffect[] = [];
  let reported = run.reported;
  // A line the opponent played alone trained nothing.
  const moved = run.correct > run.line_correct || run.wrong > run.line_wrong;
  if (moved && !run.reported.has(leaf)) {
    effects.push({ type: 'line', result: { success: !run.line_error, correctMoves: run.correct - run.line_correct, wrongMoves: run.wrong - run.line_wrong } });
    reported = new Set([...run.reported, leaf]);
  }
  const next = { ...run, failed, reported, line_correct: run.correct, line_wrong: run.wrong };
  return finish_line(next, without(run.unvisited, [leaf]), { key: 'training.branchDone', tone: 'good' }, effects);
}

function finish_line(run: DrillRun, unvisited: ReadonlySet<string>, feedback: Feedback, effects: DrillEffect[]): Step {
  const next = { ...run, unvisited, expected: null, busy: true, feedback, feedback_seq: run.feedback_seq + 1 };
  const out = [...effects];
  if (unvisited.size > 0) out.push({ type: 'session', state: session_state(next) });
  out.push(after(run, LINE_END_MS, { kind: 'line-end' }));
  return { run: next, effects: out };
}

export function session_state(run: DrillRun, now: Date = new Date()): DrillSessionState {
  return {
    v: 1,
    side: run.side,
    startNodeId: run.start,
    unvisited: [...run.unvisited],
    correct: run.correct,
    wrong: run.wrong,
    hasError: run.has_error,
    failedLeaves: [...run.failed],
    total: run.leaf_set.size,
    reviewTaskId: run.review_task_id,
    updatedAt: now.toISOString(),
  };
}

function play(tree: DrillTree, run: DrillRun, san: string, random: () => number): Step {
  if (run.screen === 'completed' || run.busy || run.expected === null) return { run, effects: [] };
  const expected = tree.by_id.get(run.expected)!;
  const into = (id: string, feedback: Feedback | null, counted: boolean): Step => {
    const moved: DrillRun = {
      ...run,
      screen: 'playing',
      current: id,
      expected: null,
      correct: run.correct + (counted ? 1 : 0),
      notice: null,
      previous_line: null,
      feedback,
      feedback_seq: run.feedback_seq + 1,
    };
    const step = advance(tree, moved, random);
    const clear: DrillEffect[] = feedback ? [after(run, CORRECT_MS, { kind: 'clear-feedback', seq: moved.feedback_seq })] : [];
    return { run: step.run, effects: [...clear, ...step.effects] };
  };
  if (moves_match(san, expected.moveSan)) {
    // After a wrong move the right one only lets the line go on.
    return run.screen === 'show-hint' ? into(run.expected, null, false) : into(run.expected, { key: 'training.correct', tone: 'good' }, true);
  }
  if (run.screen === 'show-hint') return { run, effects: [] };
  const sibling = children_of(tree, run.current).find((id) => id !== run.expected && tree.fen_after.has(id) && moves_match(san, tree.by_id.get(id)!.moveSan));
  if (sibling !== undefined) {
    if ([...leaves_below(tree, sibling)].some((leaf) => run.unvisited.has(leaf))) {
      return into(sibling, { key: 'training.correctAlternative', tone: 'good' }, true);
    }
    const seq = run.notice_seq + 1;
    return { run: { ...run, notice: expected.moveSan, notice_seq: seq }, effects: [after(run, NOTICE_MS, { kind: 'clear-notice', seq })] };
  }
  return { run: wrong_move(tree, run, 'training.wrongMove'), effects: [] };
}

function wrong_move(tree: DrillTree, run: DrillRun, key: 'training.wrongMove' | 'training.solution'): DrillRun {
  const expected = tree.by_id.get(run.expected!)!.moveSan;
  return {
    ...run,
    screen: 'show-hint',
    wrong: run.wrong + 1,
    has_error: true,
    line_error: true,
    feedback: { key, tone: 'bad', expected },
    feedback_seq: run.feedback_seq + 1,
  };
}

function timer(tree: DrillTree, run: DrillRun, fired: Timer, random: () => number): Step {
  switch (fired.kind) {
    case 'opponent':
      if (!run.busy || run.screen === 'completed' || !tree.fen_after.has(fired.move)) return { run, effects: [] };
      return advance(tree, { ...run, current: fired.move, previous_line: null, busy: false }, random);
    case 'line-end': {
      if (run.screen === 'completed') return { run, effects: [] };
      if (run.unvisited.size === 0) return complete(run, true);
      const previous_line = run.current !== null && children_of(tree, run.current).length === 0 ? run.current : null;
      const back = { ...run, screen: 'playing' as const, line_error: false, previous_line, current: run.start, expected: null, feedback: null, notice: null };
      return advance(tree, back, random);
    }
    case 'clear-feedback':
      return { run: fired.seq === run.feedback_seq && run.screen === 'playing' ? { ...run, feedback: null } : run, effects: [] };
    case 'clear-notice':
      return { run: fired.seq === run.notice_seq ? { ...run, notice: null } : run, effects: [] };
  }
}

function complete(run: DrillRun, reached_end: boolean): Step {
  if (run.screen === 'completed' || run.generation === 0) return { run, effects: [] };
  const total = run.leaf_set.size;
  const trained = total - [...run.unvisited].filter((leaf) => run.leaf_set.has(leaf)).length;
  const success = reached_end && !run.has_error;
  const result: AttemptResult = {
    success,
    correctMoves: run.correct,
    wrongMoves: run.wrong,
    linesTrained: trained,
    linesTotal: total,
    failedLeafIds: [...run.failed],
    lineBased: true,
  };
  return {
    run: { ...run, screen: 'completed', busy: true, expected: null, generation: run.generation + 1, summary: { success, trained, total } },
    effects: [{ type: 'attempt', result }],
  };
}

// The game's moves changed under the run (refetched after an edit).
function tree_changed(tree: DrillTree, run: DrillRun, random: () => number): Step {
  const old = run.leaf_set;
  const leaf_set = new Set(tree.leaves);
  const unvisited = new Set(tree.leaves.filter((leaf) => run.unvisited.has(leaf) || !old.has(leaf)));
  const start = run.start !== null && children_of(tree, run.start).length > 0 ? run.start : null;
  const next: DrillRun = { ...run, leaf_set, unvisited, start };
  if (run.screen === 'completed') return { run: next, effects: [] };
  if (run.current !== null && !tree.fen_after.has(run.current)) {
    return advance(tree, { ...next, current: start, expected: null, screen: 'playing', busy: false }, random);
  }
  if (run.expected !== null && !tree.fen_after.has(run.expected)) {
    return advance(tree, { ...next, expected: null, screen: 'playing' }, random);
  }
  return { run: next, effects: [] };
}

function after(run: DrillRun, ms: number, fired: Timer): DrillEffect {
  return { type: 'after', ms, generation: run.generation, timer: fired };
}

function without(set: ReadonlySet<string>, gone: Iterable<string>): Set<string> {
  const next = new Set(set);
  for (const id of gone) next.delete(id);
  return next;
}
