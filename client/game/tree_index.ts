import type { MoveNode } from './game_types';

export interface TreeIndex {
  by_id: Map<string, MoveNode>;
  // Key null holds the root moves; every list is sorted by orderIndex.
  children: Map<string | null, MoveNode[]>;
  main_line: MoveNode[];
  has_side_lines: boolean;
}

export function build_tree_index(nodes: MoveNode[]): TreeIndex {
  const by_id = new Map<string, MoveNode>();
  const children = new Map<string | null, MoveNode[]>();
  for (const node of nodes) {
    by_id.set(node.id, node);
    const siblings = children.get(node.parentId);
    if (siblings) siblings.push(node);
    else children.set(node.parentId, [node]);
  }
  for (const siblings of children.values()) siblings.sort((a, b) => a.orderIndex - b.orderIndex);

  // The server's list order means nothing and its data may be damaged: the visited set stops a cycle.
  const main_line: MoveNode[] = [];
  const visited = new Set<string>();
  let next = pick_main_child(children.get(null));
  while (next && !visited.has(next.id)) {
    visited.add(next.id);
    main_line.push(next);
    next = pick_main_child(children.get(next.id));
  }
  const has_side_lines = main_line.length < nodes.length || nodes.some((node) => !node.isMainLine);
  return { by_id, children, main_line, has_side_lines };
}

function pick_main_child(siblings: MoveNode[] | undefined): MoveNode | undefined {
  return siblings?.find((node) => node.isMainLine) ?? siblings?.[0];
}

const NO_CHILDREN: MoveNode[] = [];

export function children_of(index: TreeIndex, id: string | null): MoveNode[] {
  return index.children.get(id) ?? NO_CHILDREN;
}
