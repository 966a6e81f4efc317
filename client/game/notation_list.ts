import type { MoveNode } from './game_types';
import { children_of, type TreeIndex } from './tree_index';

// Depth 0 is the game's line; a variation opened from depth d has depth d + 1.
export type NotationItem =
  | { kind: 'comment'; node_id: string | null; slot: 'before' | 'after' | 'start'; text: string; depth: number; main_line: boolean }
  | { kind: 'move'; node: MoveNode; number: string | null; depth: number; main_line: boolean; bold_number: boolean }
  | { kind: 'open'; depth: number }
  | { kind: 'close'; depth: number }
  | { kind: 'result'; text: string };

// Pending work, kept on an explicit stack so that a deep tree cannot overflow the call stack.
type Task =
  | { kind: 'line'; node: MoveNode; alternatives: MoveNode[]; depth: number; opens: boolean }
  | { kind: 'continue'; parent: MoveNode | null; depth: number }
  | { kind: 'open' | 'close'; depth: number };

export function build_notation(index: TreeIndex, starting_comment: string | null, result: string | null): NotationItem[] {
  const items: NotationItem[] = [];
  const bold = index.has_side_lines;
  const visited = new Set<string>();
  if (starting_comment) items.push({ kind: 'comment', node_id: null, slot: 'start', text: starting_comment, depth: 0, main_line: true });

  const stack: Task[] = [{ kind: 'continue', parent: null, depth: 0 }];
  while (stack.length > 0) {
    const task = stack.pop()!;
    if (task.kind === 'line') {
      const { node, depth } = task;
      if (visited.has(node.id)) continue;
      visited.add(node.id);
      const main_line = depth === 0;
      if (node.commentBefore) items.push({ kind: 'comment', node_id: node.id, slot: 'before', text: node.commentBefore, depth, main_line });
      const number = shows_number(node, task.opens, items.at(-1)) ? `${node.moveNumber}${node.isWhiteMove ? '.' : '...'}` : null;
      items.push({ kind: 'move', node, number, depth, main_line, bold_number: number !== null && main_line && bold });
      if (node.commentAfter) items.push({ kind: 'comment', node_id: node.id, slot: 'after', text: node.commentAfter, depth, main_line });
      // Popped in reverse: the sibling variations come before this move's own continuation.
      stack.push({ kind: 'continue', parent: node, depth });
      push_variations(stack, task.alternatives, depth);
    } else if (task.kind === 'continue') {
      push_continuation(stack, index, task.parent, task.depth);
    } else {
      items.push({ kind: task.kind, depth: task.depth });
    }
  }

  const result_text = display_result(result);
  if (result_text) items.push({ kind: 'result', text: result_text });
  return items;
}

// The first child continues the line and the others follow it as variations; a main-line move
// (or the start) whose children are all side lines shows every child as a variation and the line ends.
function push_continuation(stack: Task[], index: TreeIndex, parent: MoveNode | null, depth: number): void {
  const children = children_of(index, parent?.id ?? null);
  const [first, ...rest] = children;
  if (!first) return;
  if ((parent === null || parent.isMainLine) && !children.some((child) => child.isMainLine)) {
    push_variations(stack, children, depth);
  } else {
    stack.push({ kind: 'line', node: first, alternatives: rest, depth, opens: parent === null });
  }
}

function push_variations(stack: Task[], siblings: MoveNode[], depth: number): void {
  for (let i = siblings.length - 1; i >= 0; i--) {
    stack.push({ kind: 'close', depth: depth + 1 });
    stack.push({ kind: 'line', node: siblings[i]!, alternatives: [], depth: depth + 1, opens: true });
    stack.push({ kind: 'open', depth: depth + 1 });
  }
}

function shows_number(node: MoveNode, opens: boolean, previous: NotationItem | undefined): boolean {
  if (node.isWhiteMove || opens || node.commentBefore) return true;
  return previous?.kind === 'close' || (previous?.kind === 'comment' && previous.slot === 'after');
}

// "*" is an unfinished game: nothing closes the list.
function display_result(result: string | null): string | null {
  switch (result?.trim()) {
    case '1-0':
      return '1-0';
    case '0-1':
      return '0-1';
    case '1/2-1/2':
    case '½-½':
      return '½-½';
    default:
      return null;
  }
}
