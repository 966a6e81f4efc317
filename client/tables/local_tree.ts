// The analysis board's move tree, held only in the page until it is saved: every edit is a pure
// function from one node list to the next.
import { play_san, type PlayedMove } from '../chess/board_moves';
import { child_move_number } from '../chess/move_numbers';
import { fen_fields, position_key } from '../chess/position_key';
import type { AnnotationPatch } from '../endpoints/game_document';
import type { MoveNode } from '../game/game_types';

// Same shape as a stored game's node, so the notation and navigation serve both; `fen` is a full FEN.
export type LocalNode = MoveNode;

export interface LocalTree {
  rootFen: string;
  nodes: LocalNode[];
}

export type MakeId = () => string;

function children_map(nodes: LocalNode[]): Map<string | null, LocalNode[]> {
  const map = new Map<string | null, LocalNode[]>();
  for (const node of nodes) {
    const list = map.get(node.parentId);
    if (list) list.push(node);
    else map.set(node.parentId, [node]);
  }
  for (const list of map.values()) list.sort((a, b) => a.orderIndex - b.orderIndex);
  return map;
}

// Siblings get indexes 0, 1, … in their order; the first child of a main-line node (or of the root)
// is main line; nodes the root cannot reach are dropped. The list comes out in depth-first order.
export function normalise_tree(nodes: LocalNode[]): LocalNode[] {
  const children = children_map(nodes);
  const out: LocalNode[] = [];
  const seen = new Set<string>();
  const walk = (parent: string | null, main: boolean) => {
    (children.get(parent) ?? []).forEach((child, i) => {
      if (seen.has(child.id)) return;
      seen.add(child.id);
      const isMainLine = main && i === 0;
      out.push(child.orderIndex === i && child.isMainLine === isMainLine ? child : { ...child, orderIndex: i, isMainLine });
      walk(child.id, isMainLine);
    });
  };
  walk(null, true);
  return out;
}

export function position_of(tree: LocalTree, id: string | null): string {
  if (id === null) return tree.rootFen;
  return tree.nodes.find((node) => node.id === id)?.fen ?? tree.rootFen;
}

function new_node(id: string, parent: LocalNode | null, fen_before: string, move: PlayedMove, orderIndex: number): LocalNode {
  return {
    id,
    parentId: parent?.id ?? null,
    fen: move.fen_after,
    fenHash: '',
    moveSan: move.san,
    moveUci: move.uci,
    ...child_move_number(parent, fen_before),
    isMainLine: false,
    orderIndex,
    nag: null,
    nag2: null,
    commentBefore: null,
    commentAfter: null,
    cbAnnotations: null,
    boardAnnotations: null,
    tags: [],
  };
}

const next_index = (siblings: LocalNode[]) => siblings.reduce((top, node) => Math.max(top, node.orderIndex + 1), 0);

// A move already there is selected; any other becomes the parent's last child.
export function add_move(tree: LocalTree, parentId: string | null, move: PlayedMove, make_id: MakeId): { nodes: LocalNode[]; id: string } {
  const siblings = tree.nodes.filter((node) => node.parentId === parentId);
  const existing = siblings.find((node) => node.moveSan === move.san);
  if (existing) return { nodes: tree.nodes, id: existing.id };
  const parent = parentId === null ? null : (tree.nodes.find((node) => node.id === parentId) ?? null);
  const node = new_node(make_id(), parent, position_of(tree, parentId), move, next_index(siblings));
  return { nodes: normalise_tree([...tree.nodes, node]), id: node.id };
}

export function promote(nodes: LocalNode[], id: string): LocalNode[] {
  return normalise_tree(nodes.map((node) => (node.id === id ? { ...node, orderIndex: -1 } : node)));
}

function subtree_ids(nodes: LocalNode[], id: string): Set<string> {
  const children = children_map(nodes);
  const ids = new Set<string>();
  const stack = [id];
  for (let next = stack.pop(); next !== undefined; next = stack.pop()) {
    if (ids.has(next)) continue;
    ids.add(next);
    for (const child of children.get(next) ?? []) stack.push(child.id);
  }
  return ids;
}

export function delete_node(nodes: LocalNode[], id: string): LocalNode[] {
  const gone = subtree_ids(nodes, id);
  return normalise_tree(nodes.filter((node) => !gone.has(node.id)));
}

export function truncate_after(nodes: LocalNode[], id: string): LocalNode[] {
  const gone = subtree_ids(nodes, id);
  gone.delete(id);
  return normalise_tree(nodes.filter((node) => !gone.has(node.id)));
}

// The full-move counter lowered by `shift`, never below 1.
function renumber_fen(fen: string, shift: number): string {
  const fields = fen_fields(fen);
  if (fields.length < 6) return fen;
  fields[5] = String(Math.max(1, Number(fields[5]) - shift || 1));
  return fields.join(' ');
}

const joined = (...parts: (string | null)[]) => parts.filter((part) => part && part.trim() !== '').join(' ') || null;

// The node becomes the first move: what came before it goes, its parent's after-comment moves in front of
// its own before-comment, and the kept moves count again from 1. A first move keeps its numbering, since
// the starting position it is played from stays as it is.
export function truncate_before(tree: LocalTree, id: string): LocalTree {
  const node = tree.nodes.find((n) => n.id === id);
  if (!node) return tree;
  const parent = node.parentId === null ? null : tree.nodes.find((n) => n.id === node.parentId);
  if (!parent) return { rootFen: tree.rootFen, nodes: normalise_tree(tree.nodes.filter((n) => n.parentId !== null || n.id === id)) };
  const shift = node.moveNumber - 1;
  const kept = subtree_ids(tree.nodes, id);
  const nodes = tree.nodes
    .filter((n) => kept.has(n.id))
    .map((n) => ({
      ...n,
      moveNumber: n.moveNumber - shift,
      fen: renumber_fen(n.fen, shift),
      ...(n.id === id ? { parentId: null, orderIndex: 0, commentBefore: joined(parent.commentAfter, n.commentBefore) } : {}),
    }));
  return { rootFen: renumber_fen(parent.fen, shift), nodes: normalise_tree(nodes) };
}

// Stored the way the server stores an annotate call: empty texts as null, drawings beside the comment colours.
export function annotate(nodes: LocalNode[], id: string, patch: AnnotationPatch): LocalNode[] {
  return nodes.map((node) => (node.id === id ? annotated(node, patch) : node));
}

function annotated(node: LocalNode, patch: AnnotationPatch): LocalNode {
  const next = { ...node };
  if (patch.nag !== undefined) next.nag = patch.nag;
  if (patch.nag2 !== undefined) next.nag2 = patch.nag2;
  if (patch.commentBefore !== undefined) next.commentBefore = patch.commentBefore || null;
  if (patch.commentAfter !== undefined) next.commentAfter = patch.commentAfter || null;
  const colors = { ...node.boardAnnotations?.commentColors };
  if (patch.commentColors) {
    for (const [slot, color] of Object.entries(patch.commentColors) as ['before' | 'after', string | null | undefined][]) {
      if (color) colors[slot] = color;
      else delete colors[slot];
    }
  }
  const drawing = patch.boardAnnotations !== undefined ? patch.boardAnnotations : node.boardAnnotations;
  const board = {
    ...(drawing?.arrows?.length ? { arrows: drawing.arrows } : {}),
    ...(drawing?.squares && Object.keys(drawing.squares).length ? { squares: drawing.squares } : {}),
    ...(Object.keys(colors).length ? { commentColors: colors } : {}),
  };
  next.boardAnnotations = Object.keys(board).length ? board : null;
  if (patch.clk !== undefined || patch.nag3 !== undefined) {
    const cb = { ...node.cbAnnotations };
    for (const key of ['clk', 'nag3'] as const) {
      const value = patch[key];
      if (value === null) delete cb[key];
      else if (value !== undefined) cb[key] = value;
    }
    next.cbAnnotations = Object.keys(cb).length ? cb : null;
  }
  return next;
}

export type MergeResult = { nodes: LocalNode[]; rootFen: string; created: number; updated: number } | { error: 'not_found' };

// A pasted game joins the tree where it meets the current position: at its start, at one of its moves
// (main-line moves first), or, failing both, at the board's start when it starts there too.
export function merge_pgn_into_tree(tree: LocalTree, current: string | null, pgn: LocalTree, make_id: MakeId): MergeResult {
  const key = position_key(position_of(tree, current));
  const pgn_nodes = normalise_tree(pgn.nodes);
  let rootFen = tree.rootFen;
  let local_anchor: string | null = current;
  let pgn_anchor: string | null | undefined;
  if (tree.nodes.length === 0 && position_key(pgn.rootFen) !== key && !pgn_nodes.some((n) => position_key(n.fen) === key)) {
    // An empty board takes the pasted game's start, as a game without moves does.
    rootFen = pgn.rootFen;
    pgn_anchor = null;
  } else if (position_key(pgn.rootFen) === key) pgn_anchor = null;
  else {
    const match = [...pgn_nodes.filter((n) => n.isMainLine), ...pgn_nodes.filter((n) => !n.isMainLine)].find((n) => position_key(n.fen) === key);
    if (match) pgn_anchor = match.id;
    else if (current !== null && position_key(pgn.rootFen) === position_key(tree.rootFen)) {
      pgn_anchor = null;
      local_anchor = null;
    }
  }
  if (pgn_anchor === undefined) return { error: 'not_found' };

  const pgn_children = children_map(pgn_nodes);
  const nodes = [...tree.nodes];
  let created = 0;
  let updated = 0;
  const merge = (local: string | null, fen_before: string, from: string | null) => {
    for (const source of pgn_children.get(from) ?? []) {
      const siblings = nodes.filter((n) => n.parentId === local);
      const same = siblings.find((n) => n.moveSan === source.moveSan);
      if (same) {
        const filled = fill_missing(same, source);
        if (filled !== same) {
          nodes[nodes.indexOf(same)] = filled;
          updated += 1;
        }
        merge(same.id, same.fen, source.id);
        continue;
      }
      const move = play_san(fen_before, source.moveSan);
      if (!move) continue;
      const parent = local === null ? null : (nodes.find((n) => n.id === local) ?? null);
      const node = { ...new_node(make_id(), parent, fen_before, move, next_index(siblings)), ...annotations_of(source) };
      nodes.push(node);
      created += 1;
      merge(node.id, node.fen, source.id);
    }
  };
  merge(local_anchor, local_anchor === null ? rootFen : position_of(tree, local_anchor), pgn_anchor);
  return { nodes: normalise_tree(nodes), rootFen, created, updated };
}

const annotations_of = (n: LocalNode) => ({
  nag: n.nag,
  nag2: n.nag2,
  commentBefore: n.commentBefore,
  commentAfter: n.commentAfter,
  cbAnnotations: n.cbAnnotations,
});

// The pasted game's marks go only where the board's move has none.
function fill_missing(node: LocalNode, source: LocalNode): LocalNode {
  const next = { ...node };
  let changed = false;
  for (const [key, value] of Object.entries(annotations_of(source)) as [keyof ReturnType<typeof annotations_of>, unknown][]) {
    if (value !== null && value !== undefined && node[key] === null) {
      (next as Record<string, unknown>)[key] = value;
      changed = true;
    }
  }
  return changed ? next : node;
}
