// Learning a game's lines: the program plays the opponent, an arrow shows each of the user's moves.
// (state, event) → (state, effects), timers as effects stamped with the generation.
import { moves_match } from './moves_match';
import { children_of, turn_at, type DrillTree, type Side } from './drill_tree';
import type { LearnState, LineResult } from './training_types';

export const LEARN_OPPONENT_MS = 550;
export const LEARN_LINE_END_MS = 400;

// Every path from the first moves to a leaf, depth first with main moves first; a line with a move
// that cannot be played is left out.
export function learn_lines(tree: DrillTree): string[][] {
  const lines: string[][] = [];
  const walk = (id: string | null, path: string[]) => {
    const children = children_of(tree, id);
    if (children.length === 0) {
      if (path.length > 0) lines.push(path);
      return;
    }
    for (const child of children) if (tree.fen_after.has(child)) walk(child, [...path, child]);
  };
  walk(null, []);
  return lines;
}

export interface LearnResume {
  side: Side;
  start: string | null;
  line: number;
  done: string[];
}

const texts = (value: unknown): string[] => (Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : []);

export function learn_resume(saved: unknown, lines: string[][], tree: DrillTree): LearnResume | null {
  if (typeof saved !== 'object' || saved === null || lines.length === 0) return null;
  const state = saved as Record<string, unknown>;
  const leaves = lines.map((line) => line[line.length - 1]!);
  const done = texts(state.doneLeaves).filter((leaf) => leaves.includes(leaf));
  if (done.length >= leaves.length) return null;
  const by_leaf = typeof state.leafId === 'string' ? leaves.indexOf(state.leafId) : -1;
  const index = typeof state.lineIdx === 'number' && Number.isFinite(state.lineIdx) ? state.lineIdx : 0;
  const line = by_leaf >= 0 ? by_leaf : Math.min(lines.length - 1, Math.max(0, Math.floor(index)));
  if (line === 0 && done.length === 0) return null;
  const start = typeof state.startNodeId === 'string' && tree.by_id.has(state.startNodeId) ? state.startNodeId : null;
  return { side: state.side === 'black' ? 'black' : 'white', start, line, done };
}

export interface LearnRun {
  generation: number;
  side: Side;
  start: string | null;
  line: number;
  // How many of the line's moves are on the board.
  step: number;
  // An earlier step looked at while stepping back; null shows the current one.
  view: number | null;
  done: ReadonlySet<string>;
  correct: number;
  wrong: number;
  finished: boolean;
  last_wrong: boolean;
  // A state was saved or loaded in this visit, so clearing it means a write.
  has_state: boolean;
}

export type LearnTimer = 'opponent' | 'line-end';

export type LearnEvent =
  | { type: 'start'; side: Side; start: string | null; resume: LearnResume | null }
  | { type: 'go'; line: number; save: boolean }
  | { type: 'move'; san: string }
  | { type: 'start-over' }
  | { type: 'view'; step: number }
  | { type: 'timer'; generation: number; timer: LearnTimer };

export type LearnEffect =
  | { type: 'after'; ms: number; generation: number; timer: LearnTimer }
  | { type: 'save'; state: LearnState | null }
  | { type: 'line'; result: LineResult }
  | { type: 'hint-followed' };

export interface LearnStep {
  run: LearnRun;
  effects: LearnEffect[];
}

export function idle_learn(side: Side, loaded: boolean): LearnRun {
  return { generation: 0, side, start: null, line: 0, step: 0, view: null, done: new Set(), correct: 0, wrong: 0, finished: false, last_wrong: false, has_state: loaded };
}

export const line_nodes = (lines: string[][], run: LearnRun): string[] => lines[run.line] ?? [];
export const current_node = (lines: string[][], run: LearnRun): string | null => (run.step > 0 ? (line_nodes(lines, run)[run.step - 1] ?? null) : null);

// The move the user has to play now, if it is the user's turn.
export function awaited(tree: DrillTree, lines: string[][], run: LearnRun): string | null {
  const line = line_nodes(lines, run);
  if (run.generation === 0 || run.finished || run.step >= line.length) return null;
  return turn_at(tree, current_node(lines, run)) === run.side ? line[run.step]! : null;
}

export const all_seen = (lines: string[][], run: LearnRun) => lines.length > 0 && lines.every((line) => run.done.has(line[line.length - 1]!));

export function learn_step(tree: DrillTree, lines: string[][], run: LearnRun, event: LearnEvent, now: () => Date = () => new Date()): LearnStep {
  switch (event.type) {
    case 'start': {
      const base: LearnRun = { ...run, side: event.side, start: event.start, done: new Set(event.resume?.done ?? []) };
      if (event.resume) return go_to(tree, lines, { ...base, has_state: true }, event.resume.line, false, now);
      const cleared = clear(base);
      const step = go_to(tree, lines, cleared.run, 0, false, now);
      return { run: step.run, effects: [...cleared.effects, ...step.effects] };
    }
    case 'start-over': {
      const cleared = clear({ ...run, done: new Set() });
      const step = go_to(tree, lines, cleared.run, 0, false, now);
      return { run: step.run, effects: [...cleared.effects, ...step.effects] };
    }
    case 'go':
      return go_to(tree, lines, run, event.line, event.save, now);
    case 'move':
      return move(tree, lines, run, event.san);
    case 'view': {
      const step = Math.max(0, Math.min(run.step, event.step));
      return { run: { ...run, view: step === run.step ? null : step }, effects: [] };
    }
    case 'timer':
      if (event.generation !== run.generation) return { run, effects: [] };
      return event.timer === 'opponent' ? advance(tree, lines, { ...run, step: run.step + 1, view: null }) : finish_line(lines, run, now);
  }
}

function clear(run: LearnRun): LearnStep {
  return { run: { ...run, has_state: false }, effects: run.has_state ? [{ type: 'save', state: null }] : [] };
}

function go_to(tree: DrillTree, lines: string[][], run: LearnRun, wanted: number, save: boolean, now: () => Date): LearnStep {
  const line = Math.min(lines.length - 1, Math.max(0, wanted));
  const nodes = lines[line] ?? [];
  const at_start = run.start === null ? -1 : nodes.indexOf(run.start);
  const next: LearnRun = { ...run, generation: run.generation + 1, line, step: at_start + 1, view: null, correct: 0, wrong: 0, finished: false, last_wrong: false };
  const effects: LearnEffect[] = [];
  const saved = save ? { ...next, has_state: true } : next;
  if (save) effects.push({ type: 'save', state: learn_state(lines, saved, line, now()) });
  const step = advance(tree, lines, saved);
  return { run: step.run, effects: [...effects, ...step.effects] };
}

function advance(tree: DrillTree, lines: string[][], run: LearnRun): LearnStep {
  const nodes = line_nodes(lines, run);
  if (run.step >= nodes.length) return { run, effects: [{ type: 'after', ms: LEARN_LINE_END_MS, generation: run.generation, timer: 'line-end' }] };
  if (awaited(tree, lines, run) !== null) return { run, effects: [] };
  return { run, effects: [{ type: 'after', ms: LEARN_OPPONENT_MS, generation: run.generation, timer: 'opponent' }] };
}

function move(tree: DrillTree, lines: string[][], run: LearnRun, san: string): LearnStep {
  const wanted = awaited(tree, lines, run);
  // Looking at an earlier position, the board cannot be moved.
  if (wanted === null || run.view !== null) return { run, effects: [] };
  if (!moves_match(san, tree.by_id.get(wanted)!.moveSan)) return { run: { ...run, wrong: run.wrong + 1, last_wrong: true }, effects: [] };
  const step = advance(tree, lines, { ...run, step: run.step + 1, correct: run.correct + 1, last_wrong: false });
  return { run: step.run, effects: [{ type: 'hint-followed' }, ...step.effects] };
}

function finish_line(lines: string[][], run: LearnRun, now: () => Date): LearnStep {
  const nodes = line_nodes(lines, run);
  const done = new Set([...run.done, nodes[nodes.length - 1]!]);
  const next: LearnRun = { ...run, done, finished: true, correct: 0, wrong: 0, generation: run.generation + 1 };
  const effects: LearnEffect[] = [];
  if (all_seen(lines, next)) {
    if (run.has_state) effects.push({ type: 'save', state: null });
    next.has_state = false;
  } else {
    effects.push({ type: 'save', state: learn_state(lines, next, Math.min(lines.length - 1, run.line + 1), now()) });
    next.has_state = true;
  }
  // A line the opponent played alone taught nothing to count.
  if (run.correct >= 1) effects.push({ type: 'line', result: { success: run.wrong === 0, correctMoves: run.correct, wrongMoves: run.wrong } });
  return { run: next, effects };
}

function learn_state(lines: string[][], run: LearnRun, line: number, now: Date): LearnState {
  const nodes = lines[line] ?? [];
  return {
    v: 1,
    side: run.side,
    startNodeId: run.start,
    lineIdx: line,
    leafId: nodes[nodes.length - 1] ?? null,
    doneLeaves: [...run.done],
    total: lines.length,
    updatedAt: now.toISOString(),
  };
}
