import type { MoveNode } from './game_types';
import type { TreeIndex } from './tree_index';

// The calls that take moves out of the tree.
export type NodeRemoval = 'delete' | 'truncate' | 'truncate_before';

// The node and its ancestors up to its root move, nearest first; an id the index lacks stands alone.
export function ancestry(index: TreeIndex, id: string | null): string[] {
  const seen = new Set<string>();
  let at = id;
  while (at !== null && !seen.has(at)) {
    seen.add(at);
    at = index.by_id.get(at)?.parentId ?? null;
  }
  return [...seen];
}

// Where the page stands after removing at `target` (the index is the tree before the call): the current
// node when the removal keeps it, else the node that stays in its place — the parent after a delete,
// the trimmed node after a trim, the kept node after trimming up to it.
export function current_after_removal(index: TreeIndex, current: string | null, removal: NodeRemoval, target: MoveNode): string | null {
  const under_target = ancestry(index, current).includes(target.id);
  const kept =
    removal === 'delete' ? !under_target : removal === 'truncate' ? !under_target || current === target.id : under_target;
  if (kept) return current;
  return removal === 'delete' ? target.parentId : target.id;
}

// A current node missing from a fresh node list (removed in another tab or by another editor): the
// nearest of its remembered ancestors that is still there, else the start.
export const nearest_kept = (path: string[], index: TreeIndex): string | null => path.find((id) => index.by_id.has(id)) ?? null;
