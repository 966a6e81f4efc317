// The random drill: single positions from the main lines of a repertoire, one move asked each.
import { play_san } from '../chess/board_moves';
import type { MoveNode } from '../game/game_types';
import { moves_match } from './moves_match';
import { STANDARD_FEN, type Side } from './drill_tree';
import type { LineResult } from './training_types';

export const NEXT_QUESTION_MS = 900;
export const QUESTION_TRIES = 12;

export interface PlyRange {
  from: number;
  to: number;
}

export const DEFAULT_RANGE: PlyRange = { from: 2, to: 24 };

export function clamp_range(range: PlyRange): PlyRange {
  const whole = (value: number, fallback: number) => (Number.isFinite(value) ? Math.round(value) : fallback);
  const from = Math.min(60, Math.max(1, whole(range.from, DEFAULT_RANGE.from)));
  return { from, to: Math.min(120, Math.max(from, whole(range.to, DEFAULT_RANGE.to))) };
}

export interface Question {
  game_id: string;
  fen: string;
  // The main move and its alternatives: any of them is right.
  accepted: string[];
  main: { san: string; from: string; to: string };
}

// A position from one game: a main-line move of the trained side within the ply range, chosen at random.
export function question_from(game_id: string, nodes: MoveNode[], starting_fen: string | null, side: Side, range: PlyRange, random: () => number): Question | null {
  const children = new Map<string | null, MoveNode[]>();
  for (const node of nodes) children.set(node.parentId, [...(children.get(node.parentId) ?? []), node]);
  for (const list of children.values()) list.sort((a, b) => a.orderIndex - b.orderIndex);

  const start = starting_fen ?? STANDARD_FEN;
  const candidates: { parent: string | null; node: MoveNode; fen: string }[] = [];
  const seen = new Set<string>();
  let fen = start;
  let parent: string | null = null;
  for (let ply = 1; ; ply++) {
    const node: MoveNode | undefined = children.get(parent)?.[0];
    if (!node || seen.has(node.id)) break;
    seen.add(node.id);
    const played = play_san(fen, node.moveSan);
    if (!played) break;
    if (ply >= range.from && ply <= range.to && node.isWhiteMove === (side === 'white')) candidates.push({ parent, node, fen });
    fen = played.fen_after;
    parent = node.id;
  }
  if (candidates.length === 0) return null;
  const chosen = candidates[Math.min(candidates.length - 1, Math.floor(random() * candidates.length))]!;
  const main = play_san(chosen.fen, chosen.node.moveSan)!;
  return {
    game_id,
    fen: chosen.fen,
    accepted: (children.get(chosen.parent) ?? []).map((node) => node.moveSan),
    main: { san: main.san, from: main.uci.slice(0, 2), to: main.uci.slice(2, 4) },
  };
}

export interface RandomRun {
  question: Question | null;
  // The first answer to the question has been given (and recorded).
  answered: boolean;
  revealed: boolean;
  solved: boolean;
  wrong_once: boolean;
  correct: number;
  wrong: number;
  total: number;
}

export const idle_random: RandomRun = { question: null, answered: false, revealed: false, solved: false, wrong_once: false, correct: 0, wrong: 0, total: 0 };

export type RandomEffect = { type: 'line'; game_id: string; result: LineResult } | { type: 'next-after'; ms: number };

export function ask(run: RandomRun, question: Question | null): RandomRun {
  return { ...run, question, answered: false, revealed: false, solved: false, wrong_once: false };
}

export function answer(run: RandomRun, san: string): { run: RandomRun; effects: RandomEffect[] } {
  const question = run.question;
  if (!question || run.solved) return { run, effects: [] };
  const right = question.accepted.some((accepted) => moves_match(san, accepted));
  const effects: RandomEffect[] = [];
  // Only the first answer is recorded; a revealed move makes it a failure.
  if (!run.answered) {
    const success = right && !run.revealed;
    effects.push({ type: 'line', game_id: question.game_id, result: { success, correctMoves: success ? 1 : 0, wrongMoves: success ? 0 : 1 } });
  }
  if (right) {
    effects.push({ type: 'next-after', ms: NEXT_QUESTION_MS });
    return { run: { ...run, answered: true, solved: true, correct: run.correct + 1, total: run.total + 1 }, effects };
  }
  const first_wrong = !run.wrong_once;
  return {
    run: { ...run, answered: true, wrong_once: true, revealed: true, wrong: run.wrong + (first_wrong ? 1 : 0), total: run.total + (first_wrong ? 1 : 0) },
    effects,
  };
}

export function reveal(run: RandomRun): RandomRun {
  return run.question && !run.solved ? { ...run, revealed: true } : run;
}

export const accuracy = (run: RandomRun) => (run.total > 0 ? Math.round((run.correct / run.total) * 100) : 0);
