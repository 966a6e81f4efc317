import type { MoveNode } from './game_types';
import { children_of, type TreeIndex } from './tree_index';

// Current node ids: null is the starting position; undefined as an answer means "stay where you are".

export function previous_node(index: TreeIndex, current: string | null): string | null | undefined {
  if (current === null) return undefined;
  const node = index.by_id.get(current);
  return node ? node.parentId : undefined;
}

export function next_choices(index: TreeIndex, current: string | null): MoveNode[] {
  return children_of(index, current);
}

export function end_of_line(index: TreeIndex, current: string | null): string | null {
  const visited = new Set<string>();
  let id = current;
  for (;;) {
    const first = children_of(index, id)[0];
    if (!first || visited.has(first.id)) return id;
    visited.add(first.id);
    id = first.id;
  }
}

export function start_of_variation(index: TreeIndex, current: string | null): string | null | undefined {
  if (current === null || !index.by_id.has(current)) return undefined;
  const target = variation_start(index, current);
  if (target !== current) return target;
  // Already there: a second press goes to the start of the enclosing variation.
  const parent = index.by_id.get(current)?.parentId ?? null;
  return parent === null ? null : variation_start(index, parent);
}

// Walks up while the node is its parent's first child; the root stands for the start position.
function variation_start(index: TreeIndex, from: string): string | null {
  const visited = new Set<string>();
  let node = index.by_id.get(from);
  while (node && !visited.has(node.id)) {
    visited.add(node.id);
    if (children_of(index, node.parentId)[0]?.id !== node.id) return node.id;
    if (node.parentId === null) return null;
    node = index.by_id.get(node.parentId);
  }
  return null;
}

export function escape_target(return_param: string | null, collection_id: string | null): string {
  if (return_param !== null && is_training_path(return_param)) return return_param;
  if (collection_id) return `/collections/${encodeURIComponent(collection_id)}`;
  return '/';
}

// Only a path inside the training pages: no other site ("//host") and no backslash tricks.
function is_training_path(path: string): boolean {
  if (path.startsWith('//') || path.includes('\\')) return false;
  return /^\/training(?:[/?]|$)/.test(path);
}
