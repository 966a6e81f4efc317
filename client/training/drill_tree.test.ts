import { describe, expect, it } from 'vitest';
import { make_line, make_nodes, THREE_LINES, type NodeRow } from '../game/testing_nodes';
import { build_drill_tree, review_leaf_set, start_options, type Side } from './drill_tree';
import { resume_point } from './drill_resume';

const ROWS = THREE_LINES;
const tree_of = (rows: NodeRow[], side: Side = 'white', cut_after: number | null = null) =>
  build_drill_tree(make_nodes(rows), { side, start_fen: null, cut_after, prune: true });
const with_nag = (id: string, nag: number) => ROWS.map((row): NodeRow => (row[0] === id ? [row[0], row[1], row[2], { nag }] : row));

describe('the drill tree', () => {
  it.each<[string, NodeRow[], Side, string[]]>([
    ['"?" on a trained-side alternative drops it', with_nag('4', 2), 'white', ['3', '6']],
    ['"??" too', with_nag('4', 4), 'white', ['3', '6']],
    ['"?" on the main move keeps it', with_nag('3', 2), 'white', ['3', '4', '6']],
    ['"?" on the opponent’s alternative keeps it', with_nag('5', 2), 'white', ['3', '4', '6']],
    ['flipping the side recomputes: the same mark is the opponent’s', with_nag('4', 2), 'black', ['3', '4', '6']],
  ])('%s', (_name, rows, side, leaves) => {
    expect(tree_of(rows, side).leaves.sort()).toEqual(leaves);
  });

  // Ten plies: move numbers 1 to 5.
  const LINE = make_line(['e4', 'e5', 'Nf3', 'Nc6', 'Bb5', 'a6', 'Ba4', 'Nf6', 'O-O', 'Be7']);
  it.each<[string, number | null, number]>([
    ['cuts after move 3', 3, 6],
    ['no cut at 0', 0, 10],
    ['cutting nothing keeps it whole', 30, 10],
  ])('a model game %s', (_name, cut_after, count) => {
    expect(build_drill_tree(LINE, { side: 'white', start_fen: null, cut_after, prune: true }).by_id.size).toBe(count);
  });

  it('keeps a model game whole when the cut would drop everything', () => {
    const late = LINE.map((node) => ({ ...node, moveNumber: node.moveNumber + 20 }));
    expect(build_drill_tree(late, { side: 'white', start_fen: null, cut_after: 3, prune: true }).by_id.size).toBe(10);
  });

  it('offers every move but the last of a single line as a start, up to the first branching', () => {
    const line = build_drill_tree(LINE, { side: 'white', start_fen: null, cut_after: null, prune: true });
    expect(start_options(line)).toEqual(['1', '2', '3', '4', '5', '6', '7', '8', '9']);
    expect(start_options(tree_of(ROWS))).toEqual(['1']);
    expect(start_options(tree_of([['1', null, 'e4'], ['2', '1', 'e5'], ['3', '2', 'Nf3'], ['4', '2', 'Bc4']]))).toEqual(['1', '2']);
  });

  it('leaves out cycles and orphans and marks illegal moves and all below them unplayable', () => {
    const nodes = make_nodes([...ROWS, ['7', '2', 'Ke7'], ['8', '7', 'Nf3'], ['9', 'missing', 'd4']]);
    const cyclic = [...nodes];
    cyclic.push({ ...nodes[0]!, id: 'x', parentId: 'y' }, { ...nodes[0]!, id: 'y', parentId: 'x' });
    const tree = build_drill_tree(cyclic, { side: 'white', start_fen: null, cut_after: null, prune: true });
    expect([...tree.by_id.keys()].sort()).toEqual(['1', '2', '3', '4', '5', '6', '7', '8']);
    expect(tree.fen_after.has('7')).toBe(false);
    expect(tree.fen_after.has('8')).toBe(false);
    expect(tree.fen_after.get('3')).toMatch(/^rnbqkbnr\/pppp1ppp\/8\/4p3\/4P3\/5N2\//);
  });
});

describe('the review leaf set', () => {
  const tree = tree_of(ROWS);
  it.each<[string, string[] | null, string[]]>([
    ['no task', null, tree.leaves],
    ['a task listing nothing', [], tree.leaves],
    ['failed leaves still leaves', ['3', '6'], ['6', '3']],
    ['an inner node and a removed leaf are dropped', ['2', '4', 'gone'], ['4']],
  ])('%s', (_name, failed, leaves) => expect(review_leaf_set(tree, failed)).toEqual(leaves));
});

describe('the resume point', () => {
  const tree = tree_of(ROWS);
  const leaves = tree.leaves;
  const saved = (fields: Record<string, unknown>) => ({ v: 1, side: 'black', startNodeId: null, correct: 4, wrong: -2, hasError: true, failedLeaves: ['3', 'gone'], reviewTaskId: null, ...fields });

  it.each<[string, unknown, string | null, boolean]>([
    ['some leaves left', saved({ unvisited: ['4', '6'] }), null, true],
    ['the saved leaves all gone after an edit', saved({ unvisited: ['gone1', 'gone2'] }), null, false],
    ['every leaf left', saved({ unvisited: ['3', '4', '6'] }), null, false],
    ['another review task', saved({ unvisited: ['4'] }), 'task1', false],
    ['no save', null, null, false],
  ])('%s', (_name, state, task, usable) => {
    expect(resume_point(state, tree, leaves, task) !== null).toBe(usable);
  });

  it('takes the saved side and counters, dropping negatives and leaves no longer in the tree', () => {
    expect(resume_point(saved({ unvisited: ['4', '6', 'gone'], startNodeId: 'gone' }), tree, leaves, null)).toEqual({
      side: 'black',
      start: null,
      unvisited: ['4', '6'],
      correct: 4,
      wrong: 0,
      has_error: true,
      failed: ['3'],
      done: 1,
      total: 3,
    });
  });
});
