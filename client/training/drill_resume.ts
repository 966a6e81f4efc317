// Where an unfinished run left off, read from the record's saved session; a save that no longer fits
// the tree is no resume point.
import type { ResumePoint } from './drill_run';
import type { DrillTree } from './drill_tree';

const texts = (value: unknown): string[] => (Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : []);
const count = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? Math.max(0, Math.floor(value)) : 0);

export function resume_point(saved: unknown, tree: DrillTree, leaf_set: string[], review_task_id: string | null): ResumePoint | null {
  if (typeof saved !== 'object' || saved === null) return null;
  const state = saved as Record<string, unknown>;
  if ((state.reviewTaskId ?? null) !== review_task_id) return null;
  const leaves = new Set(leaf_set);
  const unvisited = texts(state.unvisited).filter((leaf) => leaves.has(leaf));
  if (unvisited.length === 0 || unvisited.length >= leaves.size) return null;
  const start = typeof state.startNodeId === 'string' && tree.by_id.has(state.startNodeId) ? state.startNodeId : null;
  return {
    side: state.side === 'black' ? 'black' : 'white',
    start,
    unvisited,
    correct: count(state.correct),
    wrong: count(state.wrong),
    has_error: state.hasError === true,
    failed: texts(state.failedLeaves).filter((leaf) => leaves.has(leaf)),
    done: leaves.size - unvisited.length,
    total: leaves.size,
  };
}
