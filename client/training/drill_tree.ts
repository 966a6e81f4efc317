// The tree a line drill walks: the game's moves as the trained side should meet them, each with the
// position it leads to, and the leaves below every node.
import type { Chess } from 'chessops/chess';
import { makeFen } from 'chessops/fen';
import { after_san, position } from '../chess/board_moves';
import type { MoveNode } from '../game/game_types';

export type Side = 'white' | 'black';

export const STANDARD_FEN = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';

export interface DrillTree {
  by_id: Map<string, MoveNode>;
  // Key null holds the first moves; children in orderIndex order, the first being the main move.
  children: Map<string | null, string[]>;
  leaves: string[];
  // Leaves at or below a node (a leaf holds itself); key null holds them all.
  below: Map<string | null, Set<string>>;
  // The position after each move that can be played from the start; a move missing here is unplayable.
  fen_after: Map<string, string>;
  start_fen: string;
}

export interface TreeOptions {
  side: Side;
  start_fen: string | null;
  // Model games are cut after this move number; null or 0 keeps them whole.
  cut_after: number | null;
  // Learning shows every move as it stands; drilling drops the trained side's marked mistakes.
  prune: boolean;
}

const MISTAKES = new Set([2, 4]);

export function build_drill_tree(nodes: MoveNode[], options: TreeOptions): DrillTree {
  const children = new Map<string | null, MoveNode[]>();
  for (const node of nodes) {
    const siblings = children.get(node.parentId);
    if (siblings) siblings.push(node);
    else children.set(node.parentId, [node]);
  }
  for (const siblings of children.values()) siblings.sort((a, b) => a.orderIndex - b.orderIndex);

  // A mistake of the trained side asked as an alternative would teach it; as the main move it stays.
  const trained = (node: MoveNode) => node.isWhiteMove === (options.side === 'white');
  const pruned = (node: MoveNode, siblings: MoveNode[]) =>
    options.prune &&
    trained(node) && node.nag !== null && MISTAKES.has(node.nag) && node.orderIndex > Math.min(...siblings.map((s) => s.orderIndex));

  const whole = walk(children, (node, siblings) => !pruned(node, siblings));
  const limit = options.cut_after ?? 0;
  let kept = whole;
  if (limit > 0) {
    const cut = walk(children, (node, siblings) => !pruned(node, siblings) && node.moveNumber <= limit);
    // Cutting everything or nothing leaves the game as it was.
    if (cut.length > 0 && cut.length < whole.length) kept = cut;
  }
  return index_tree(kept, options.start_fen ?? STANDARD_FEN);
}

// The nodes reachable from the first moves, each once: a cycle or an orphan is left out.
function walk(children: Map<string | null, MoveNode[]>, keep: (node: MoveNode, siblings: MoveNode[]) => boolean): MoveNode[] {
  const out: MoveNode[] = [];
  const seen = new Set<string>();
  const stack: (string | null)[] = [null];
  while (stack.length > 0) {
    const parent = stack.pop()!;
    const siblings = children.get(parent) ?? [];
    for (const node of siblings) {
      if (seen.has(node.id) || !keep(node, siblings)) continue;
      seen.add(node.id);
      out.push(node);
      stack.push(node.id);
    }
  }
  return out;
}

function index_tree(nodes: MoveNode[], start_fen: string): DrillTree {
  const by_id = new Map(nodes.map((node) => [node.id, node]));
  const children = new Map<string | null, string[]>();
  for (const node of [...nodes].sort((a, b) => a.orderIndex - b.orderIndex)) {
    const list = children.get(node.parentId);
    if (list) list.push(node.id);
    else children.set(node.parentId, [node.id]);
  }
  const leaves = nodes.filter((node) => !children.has(node.id)).map((node) => node.id);
  const below = new Map<string | null, Set<string>>([[null, new Set(leaves)]]);
  for (const leaf of leaves) {
    let at: string | null = leaf;
    while (at !== null) {
      let set = below.get(at);
      if (!set) below.set(at, (set = new Set()));
      set.add(leaf);
      at = by_id.get(at)!.parentId;
    }
  }
  const fen_after = new Map<string, string>();
  const start = position(start_fen);
  const stack: [string | null, Chess][] = start ? [[null, start]] : [];
  while (stack.length > 0) {
    const [parent, pos] = stack.pop()!;
    for (const id of children.get(parent) ?? []) {
      const next = after_san(pos, by_id.get(id)!.moveSan);
      if (!next) continue;
      fen_after.set(id, makeFen(next.toSetup()));
      stack.push([id, next]);
    }
  }
  return { by_id, children, leaves, below, fen_after, start_fen };
}

export const children_of = (tree: DrillTree, id: string | null): string[] => tree.children.get(id) ?? [];
// A review drills the failed lines still in the tree; a task that lists none drills every line.
export function review_leaf_set(tree: DrillTree, failed: readonly string[] | null | undefined): string[] {
  if (!failed || failed.length === 0) return tree.leaves;
  const wanted = new Set(failed.map(String));
  return tree.leaves.filter((leaf) => wanted.has(leaf));
}

export const leaves_below = (tree: DrillTree, id: string | null): Set<string> => tree.below.get(id) ?? new Set();
export const fen_at = (tree: DrillTree, id: string | null): string => (id === null ? tree.start_fen : (tree.fen_after.get(id) ?? tree.start_fen));

// Whose move a node's children are: the side to move in the position after it.
export const turn_at = (tree: DrillTree, id: string | null): Side => (fen_at(tree, id).split(' ')[1] === 'b' ? 'black' : 'white');

// Where every line can start: the moves of the single path from the root that still have moves after them.
export function start_options(tree: DrillTree): string[] {
  const options: string[] = [];
  let next = children_of(tree, null);
  while (next.length === 1) {
    const id = next[0]!;
    next = children_of(tree, id);
    if (next.length > 0) options.push(id);
  }
  return options;
}

// Both sides' trees, each built when first asked for: most runs never flip.
export function both_sides(build: (side: Side) => DrillTree): Record<Side, DrillTree> {
  const built: Partial<Record<Side, DrillTree>> = {};
  return {
    get white() {
      return (built.white ??= build('white'));
    },
    get black() {
      return (built.black ??= build('black'));
    },
  };
}

// The side a collection trains: White unless it is a Black repertoire only.
export function default_side(game: { isRepertoireWhite: boolean; isRepertoireBlack: boolean }): Side {
  return game.isRepertoireBlack && !game.isRepertoireWhite ? 'black' : 'white';
}

export function model_cut(game: { isModel: boolean; isRepertoireWhite: boolean; isRepertoireBlack: boolean }, max_move: number | undefined): number | null {
  if (!game.isModel || game.isRepertoireWhite || game.isRepertoireBlack) return null;
  return Math.min(200, Math.max(0, Math.round(max_move ?? 15)));
}

// The path from the first move to a node, for the notation.
export function path_to(tree: DrillTree, id: string | null): string[] {
  const path: string[] = [];
  for (let at = id; at !== null && tree.by_id.has(at); at = tree.by_id.get(at)!.parentId) path.push(at);
  return path.reverse();
}
