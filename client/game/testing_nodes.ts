import type { MoveNode } from './game_types';

// Test fixture rows: [id, parent id, SAN, fields to override]. Siblings get orderIndex in row order,
// move numbers follow the ply from the start, and the main line follows the first-child rule
// unless a row says otherwise.
export type NodeRow = [id: string, parent: string | null, san: string, extra?: Partial<MoveNode>];

// 1.e4 e5 2.Nf3 | 2.Bc4, and 1…c5 2.Nf3: a small repertoire of three lines for White.
export const THREE_LINES: NodeRow[] = [
  ['1', null, 'e4'],
  ['2', '1', 'e5'],
  ['3', '2', 'Nf3'],
  ['4', '2', 'Bc4'],
  ['5', '1', 'c5'],
  ['6', '5', 'Nf3'],
];

export function make_nodes(rows: NodeRow[]): MoveNode[] {
  const by_id = new Map<string, MoveNode>();
  const sibling_count = new Map<string | null, number>();
  const plies = new Map<string, number>();
  return rows.map(([id, parent, san, extra]) => {
    const order = sibling_count.get(parent) ?? 0;
    sibling_count.set(parent, order + 1);
    const ply = parent === null ? 0 : (plies.get(parent) ?? 0) + 1;
    plies.set(id, ply);
    const parent_main = parent === null ? true : (by_id.get(parent)?.isMainLine ?? false);
    const node: MoveNode = {
      id,
      parentId: parent,
      fen: `fen-${id}`,
      fenHash: `hash-${id}`,
      moveSan: san,
      moveUci: 'e2e4',
      moveNumber: Math.floor(ply / 2) + 1,
      isWhiteMove: ply % 2 === 0,
      isMainLine: parent_main && order === 0,
      orderIndex: order,
      nag: null,
      nag2: null,
      commentBefore: null,
      commentAfter: null,
      cbAnnotations: null,
      boardAnnotations: null,
      tags: [],
      ...extra,
    };
    by_id.set(id, node);
    return node;
  });
}

// A single line of moves with ids "1", "2", … each the child of the one before.
export function make_line(sans: string[]): MoveNode[] {
  return make_nodes(sans.map((san, i): NodeRow => [String(i + 1), i === 0 ? null : String(i), san]));
}
