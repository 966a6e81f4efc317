// Which exercises a session trains, in which order, and how many.
import type { TrainingMap, TrainingRecord } from './training_types';

export type ExerciseOrder = 'ordered' | 'random';
export const ORDER_KEY = 'qmDrillOrder';

export const SIZE_MIN = 1;
export const SIZE_MAX = 50;
export const SIZE_DEFAULT = 10;
const QUICK_SIZES = [5, 10, 20, 30];

export const read_order = (stored: string | null): ExerciseOrder => (stored === 'random' ? 'random' : 'ordered');

export const clamp_size = (n: number): number => Math.min(SIZE_MAX, Math.max(SIZE_MIN, Math.round(n)));

// Quick choices never offer more than there is to train.
export const quick_sizes = (trainable: number): number[] => QUICK_SIZES.filter((n) => n <= trainable);

// Until the user picks a number, the size follows what today's goal still asks for.
export const goal_size = (goal_left: number | null): number => (goal_left !== null && goal_left > 0 ? clamp_size(goal_left) : SIZE_DEFAULT);

const is_due = (record: TrainingRecord | undefined, now: Date) => !record || Date.parse(record.dueDate) <= now.getTime();
const is_new = (record: TrainingRecord | undefined) => !record || record.attempts === 0;
const by_due = (map: TrainingMap) => (a: string, b: string) => Date.parse(map[a]!.dueDate) - Date.parse(map[b]!.dueDate);

export const trainable = (ids: string[], map: TrainingMap): string[] => ids.filter((id) => !map[id]?.excluded);

export function exercise_counts(ids: string[], map: TrainingMap, now: Date): { available: number; pending: number } {
  const open = trainable(ids, map);
  return { available: open.length, pending: open.filter((id) => is_due(map[id], now)).length };
}

// Uniform Fisher–Yates; `random` returns [0, 1).
export function shuffle<T>(items: T[], random: () => number): T[] {
  const out = [...items];
  for (let i = out.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [out[i], out[j]] = [out[j]!, out[i]!];
  }
  return out;
}

// New ones in collection order, then the other due ones, then the later ones, each by due date;
// a random order shuffles inside each group only.
export function select_exercises(ids: string[], map: TrainingMap, count: number, order: ExerciseOrder, now: Date, random: () => number = Math.random): string[] {
  const open = trainable(ids, map);
  const due_now = open.filter((id) => is_due(map[id], now));
  const fresh = due_now.filter((id) => is_new(map[id]));
  const due = due_now.filter((id) => !is_new(map[id])).sort(by_due(map));
  const later = open.filter((id) => !is_due(map[id], now)).sort(by_due(map));
  const groups = order === 'random' ? [fresh, due, later].map((group) => shuffle(group, random)) : [fresh, due, later];
  return groups.flat().slice(0, Math.max(0, count));
}

// A test runs to the end of the collection from `from`: an id, "next" (the first never tried), or the start.
export function test_selection(ids: string[], map: TrainingMap, from: string | null): string[] {
  const open = trainable(ids, map);
  const at = from === 'next' ? open.findIndex((id) => !map[id] || map[id].attempts === 0) : from === null ? 0 : open.indexOf(from);
  return open.slice(Math.max(0, at));
}
