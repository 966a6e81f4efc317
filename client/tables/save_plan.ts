// What saving the board sends: the new game's fields and every node in an order where parents come first.
import { position_key, START_KEY } from '../chess/position_key';
import type { AnnotationPatch, SquareMove } from '../endpoints/game_document';
import type { HeaderPatch, NewGameFields } from '../endpoints/games';
import type { LocalNode } from './local_tree';

export interface SaveHeader {
  white: string;
  black: string;
  event: string;
  result: string;
  gameType: string;
  // Header fields of a loaded game beyond those above.
  meta: Record<string, string>;
}

export interface SaveStep {
  id: string;
  parentId: string | null;
  move: SquareMove;
  annotations: AnnotationPatch | null;
}

export function new_game_fields(header: SaveHeader, rootFen: string): NewGameFields {
  const event = header.event.trim();
  return {
    white: header.white.trim() || '?',
    black: header.black.trim() || '?',
    ...(event ? { event } : {}),
    result: header.result || '*',
    ...(header.gameType ? { gameType: header.gameType } : {}),
    startingFen: position_key(rootFen) === START_KEY ? null : rootFen,
  };
}

const EXTRA_FIELDS = ['whiteElo', 'blackElo', 'site', 'round', 'gameDate', 'eco', 'opening', 'variation', 'annotator', 'timeControl', 'startingComment'] as const;
const NUMBERS: readonly string[] = ['whiteElo', 'blackElo'];

// The loaded game's other header fields, or null when none has a value.
export function extra_header(meta: Record<string, string>): HeaderPatch | null {
  const patch: HeaderPatch = {};
  for (const field of EXTRA_FIELDS) {
    const value = meta[field]?.trim();
    if (!value) continue;
    if (!NUMBERS.includes(field)) patch[field] = value;
    else if (/^\d+$/.test(value)) patch[field] = Number(value);
  }
  return Object.keys(patch).length ? patch : null;
}

// Depth first, children by their index, each after its parent.
export function save_steps(nodes: LocalNode[]): SaveStep[] {
  const children = new Map<string | null, LocalNode[]>();
  for (const node of nodes) children.set(node.parentId, [...(children.get(node.parentId) ?? []), node]);
  for (const list of children.values()) list.sort((a, b) => a.orderIndex - b.orderIndex);
  const steps: SaveStep[] = [];
  const walk = (parent: string | null) => {
    for (const node of children.get(parent) ?? []) {
      steps.push({ id: node.id, parentId: node.parentId, move: square_move(node.moveUci), annotations: annotation_patch(node) });
      walk(node.id);
    }
  };
  walk(null);
  return steps;
}

function square_move(uci: string): SquareMove {
  const promotion = uci.slice(4);
  return { from: uci.slice(0, 2), to: uci.slice(2, 4), ...(promotion ? { promotion } : {}) };
}

// One annotate call carries all of a node's marks; a node without any needs none.
export function annotation_patch(node: LocalNode): AnnotationPatch | null {
  const board = node.boardAnnotations;
  const drawn = !!(board?.arrows?.length || Object.keys(board?.squares ?? {}).length);
  const colors = board?.commentColors && Object.keys(board.commentColors).length ? board.commentColors : null;
  const clk = node.cbAnnotations?.clk;
  const nag3 = node.cbAnnotations?.nag3;
  if (node.nag === null && node.nag2 === null && !node.commentBefore && !node.commentAfter && !drawn && !colors && clk === undefined && nag3 === undefined) return null;
  return {
    nag: node.nag,
    nag2: node.nag2,
    commentBefore: node.commentBefore,
    commentAfter: node.commentAfter,
    ...(drawn ? { boardAnnotations: { arrows: board?.arrows ?? [], squares: board?.squares ?? {} } } : {}),
    ...(colors ? { commentColors: colors } : {}),
    ...(clk !== undefined ? { clk } : {}),
    ...(nag3 !== undefined ? { nag3 } : {}),
  };
}
