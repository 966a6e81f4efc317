import { describe, expect, it } from 'vitest';
import { play_san } from '../chess/board_moves';
import { START_FEN } from '../chess/position_key';
import { add_move, annotate, delete_node, merge_pgn_into_tree, normalise_tree, position_of, promote, truncate_after, truncate_before, type LocalTree } from './local_tree';

function counter(prefix = 'loc-') {
  let n = 0;
  return () => `${prefix}${++n}`;
}

// Plays SAN moves from `from` (a node id or null) and answers the tree and the last node's id.
function line(tree: LocalTree, from: string | null, sans: string[], make_id = counter()): { tree: LocalTree; id: string | null } {
  let id = from;
  for (const san of sans) {
    const move = play_san(position_of(tree, id), san);
    if (!move) throw new Error(`illegal ${san}`);
    const added = add_move(tree, id, move, make_id);
    tree = { ...tree, nodes: added.nodes };
    id = added.id;
  }
  return { tree, id };
}

const EMPTY: LocalTree = { rootFen: START_FEN, nodes: [] };
const shape = (tree: LocalTree) => tree.nodes.map((n) => [n.moveSan, n.parentId, n.orderIndex, n.isMainLine]);
const by_san = (tree: LocalTree, san: string) => tree.nodes.find((n) => n.moveSan === san)!;

describe('building and reshaping the board tree', () => {
  const make_id = counter();
  const main = line(EMPTY, null, ['e4', 'e5', 'Nf3'], make_id);
  const e5 = by_san(main.tree, 'e5').id;
  const branched = line(main.tree, e5, ['Nc3'], make_id).tree;

  it('numbers moves from the position and selects a move that is already there', () => {
    expect(main.tree.nodes.map((n) => [n.moveSan, n.moveNumber, n.isWhiteMove])).toEqual([
      ['e4', 1, true],
      ['e5', 1, false],
      ['Nf3', 2, true],
    ]);
    const again = line(main.tree, e5, ['Nf3'], make_id);
    expect(again.tree.nodes).toBe(main.tree.nodes);
    expect(again.id).toBe(by_san(main.tree, 'Nf3').id);
  });

  it('a second move from a position is a variation; promoting it swaps the main line', () => {
    expect(shape(branched)).toEqual([
      ['e4', null, 0, true],
      ['e5', 'loc-1', 0, true],
      ['Nf3', 'loc-2', 0, true],
      ['Nc3', 'loc-2', 1, false],
    ]);
    const promoted = { ...branched, nodes: promote(branched.nodes, by_san(branched, 'Nc3').id) };
    expect(by_san(promoted, 'Nc3')).toMatchObject({ orderIndex: 0, isMainLine: true });
    expect(by_san(promoted, 'Nf3')).toMatchObject({ orderIndex: 1, isMainLine: false });
  });

  it('deleting the main move hands the main line to the next one; truncating keeps the node', () => {
    const deleted = { ...branched, nodes: delete_node(branched.nodes, by_san(branched, 'Nf3').id) };
    expect(shape(deleted).at(-1)).toEqual(['Nc3', 'loc-2', 0, true]);
    const cut = truncate_after(branched.nodes, e5);
    expect(cut.map((n) => n.moveSan)).toEqual(['e4', 'e5']);
  });

  it('drops what the root cannot reach and closes gaps in the indexes', () => {
    const nodes = normalise_tree([
      { ...by_san(branched, 'Nc3'), orderIndex: 7 },
      { ...by_san(branched, 'e4') },
      { ...by_san(branched, 'e5'), orderIndex: 3 },
      { ...by_san(branched, 'Nf3'), parentId: 'gone' },
    ]);
    expect(shape({ rootFen: START_FEN, nodes })).toEqual([
      ['e4', null, 0, true],
      ['e5', 'loc-1', 0, true],
      ['Nc3', 'loc-2', 0, true],
    ]);
  });
});

describe('making a move the new start', () => {
  it('renumbers the kept moves and their positions from 1 and joins the comments', () => {
    let { tree } = line(EMPTY, null, ['e4', 'e5', 'Nf3', 'Nc6']);
    tree = { ...tree, nodes: annotate(tree.nodes, by_san(tree, 'e5').id, { commentAfter: 'open game' }) };
    tree = { ...tree, nodes: annotate(tree.nodes, by_san(tree, 'Nf3').id, { commentBefore: 'develop' }) };
    const cut = truncate_before(tree, by_san(tree, 'Nf3').id);
    expect(cut.rootFen).toBe('rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1');
    expect(cut.nodes.map((n) => [n.moveSan, n.parentId, n.moveNumber, n.fen.split(' ')[5]])).toEqual([
      ['Nf3', null, 1, '1'],
      ['Nc6', 'loc-3', 1, '2'],
    ]);
    expect(cut.nodes[0]).toMatchObject({ commentBefore: 'open game develop', isMainLine: true, orderIndex: 0 });
  });

  it('a black move becomes 1… and the counters never drop below 1', () => {
    const { tree } = line(EMPTY, null, ['d4', 'd5', 'c4', 'e6']);
    const cut = truncate_before(tree, by_san(tree, 'e6').id);
    expect(cut.nodes[0]).toMatchObject({ moveSan: 'e6', moveNumber: 1, isWhiteMove: false });
    expect(cut.rootFen.endsWith(' b KQkq - 0 1')).toBe(true);
    expect(cut.nodes[0]!.fen.split(' ')[5]).toBe('2');
  });

  it('a first move keeps its start and loses its siblings', () => {
    const a = line(EMPTY, null, ['e4', 'e5']);
    const { tree } = line(a.tree, null, ['d4'], counter('x-'));
    const cut = truncate_before(tree, by_san(tree, 'd4').id);
    expect(cut.rootFen).toBe(START_FEN);
    expect(shape(cut)).toEqual([['d4', null, 0, true]]);
  });
});

describe('annotating a board move', () => {
  const { tree, id } = line(EMPTY, null, ['e4']);
  it.each([
    [{ commentAfter: '' }, { commentAfter: null }],
    [{ nag: 1, nag2: 14 }, { nag: 1, nag2: 14 }],
    [{ clk: 90, nag3: 36 }, { cbAnnotations: { clk: 90, nag3: 36 } }],
    [{ boardAnnotations: { arrows: [['e2', 'e4', '#34c759']], squares: {} } }, { boardAnnotations: { arrows: [['e2', 'e4', '#34c759']] } }],
    [{ commentColors: { after: '#ef4444' } }, { boardAnnotations: { commentColors: { after: '#ef4444' } } }],
  ] as const)('%j stores %j', (patch, stored) => {
    expect(annotate(tree.nodes, id!, patch)[0]).toMatchObject(stored);
  });

  it('clearing the last drawing or clock leaves no empty records', () => {
    const marked = annotate(tree.nodes, id!, { clk: 5, boardAnnotations: { arrows: [['e2', 'e4', '#34c759']] } });
    expect(annotate(marked, id!, { clk: null, boardAnnotations: null })[0]).toMatchObject({ cbAnnotations: null, boardAnnotations: null });
  });
});

// A parsed game as the merge receives it: node positions as the server writes them (keys).
function pgn(root: string, sans: string[][]): LocalTree {
  let tree: LocalTree = { rootFen: root, nodes: [] };
  const make_id = counter('p');
  // Later rows branch off after the move of the first row that they name first.
  for (const [i, branch] of sans.entries()) tree = line(tree, i === 0 ? null : by_san(tree, branch[0]!).id, i === 0 ? branch : branch.slice(1), make_id).tree;
  return { ...tree, nodes: tree.nodes.map((n) => ({ ...n, fen: n.fen.split(' ').slice(0, 4).join(' ') })) };
}

describe('merging a pasted game', () => {
  const board = line(EMPTY, null, ['e4', 'e5']);

  it('merges from the node where a game from another start passes through the current position', () => {
    // The pasted game starts after 1.e4: at the board's 1…e5 it must find its own e5 first.
    const after_e4 = position_of(line(EMPTY, null, ['e4']).tree, 'loc-1');
    const merged = merge_pgn_into_tree(board.tree, board.id, pgn(after_e4, [['e5', 'Nf3', 'Nc6']]), counter('m-'));
    expect(merged).toMatchObject({ created: 2, updated: 0 });
    if ('error' in merged) return;
    expect(merged.nodes.map((n) => [n.moveSan, n.moveNumber, n.isMainLine])).toEqual([
      ['e4', 1, true],
      ['e5', 1, true],
      ['Nf3', 2, true],
      ['Nc6', 2, true],
    ]);
  });

  it('an existing move takes only the marks it lacks; new moves follow the existing siblings', () => {
    const pasted = pgn(START_FEN, [['e4', 'c5'], ['e4', 'e5']]);
    pasted.nodes = annotate(annotate(pasted.nodes, by_san(pasted, 'e5').id, { commentAfter: 'classical', nag: 1 }), by_san(pasted, 'e4').id, { nag: 1 });
    const commented = { ...board.tree, nodes: annotate(board.tree.nodes, 'loc-2', { commentAfter: 'mine' }) };
    const merged = merge_pgn_into_tree(commented, null, pasted, counter('m-'));
    if ('error' in merged) throw new Error('not merged');
    expect(merged).toMatchObject({ created: 1, updated: 2 });
    expect(merged.nodes.map((n) => [n.moveSan, n.orderIndex, n.commentAfter, n.nag])).toEqual([
      ['e4', 0, null, 1],
      ['e5', 0, 'mine', 1],
      ['c5', 1, null, null],
    ]);
  });

  it('merging the same game twice adds nothing', () => {
    const pasted = pgn(START_FEN, [['e4', 'e5', 'Nf3']]);
    const once = merge_pgn_into_tree(board.tree, null, pasted, counter('m-'));
    if ('error' in once) throw new Error('not merged');
    const twice = merge_pgn_into_tree({ rootFen: START_FEN, nodes: once.nodes }, null, pasted, counter('n-'));
    expect(twice).toMatchObject({ created: 0, updated: 0, nodes: once.nodes });
  });

  it('falls back to the board start, adopts a start on an empty board, else reports no meeting point', () => {
    const other = pgn(START_FEN, [['d4', 'd5']]);
    const at_root = merge_pgn_into_tree(board.tree, board.id, other, counter('m-'));
    expect(at_root).toMatchObject({ created: 2 });
    const endgame = '8/8/8/4k3/8/8/4P3/4K3 w - - 0 1';
    expect(merge_pgn_into_tree(EMPTY, null, pgn(endgame, [['Kd2']]), counter())).toMatchObject({ rootFen: endgame, created: 1 });
    expect(merge_pgn_into_tree(board.tree, board.id, pgn(endgame, [['Kd2']]), counter())).toEqual({ error: 'not_found' });
  });
});
