import { describe, expect, it, vi } from 'vitest';
import { play_san } from '../chess/board_moves';
import { START_FEN } from '../chess/position_key';
import { add_move, annotate, position_of, type LocalTree } from './local_tree';
import { extra_header, new_game_fields, save_steps } from './save_plan';
import { save_board, SaveFailure, type SaveCalls } from './save_game';

// 1.e4 e5 (1…c5 {Sicilian}) 2.Nf3
function board(): LocalTree {
  let tree: LocalTree = { rootFen: START_FEN, nodes: [] };
  let n = 0;
  const play = (parent: string | null, san: string) => {
    const added = add_move(tree, parent, play_san(position_of(tree, parent), san)!, () => `loc-${++n}`);
    tree = { ...tree, nodes: added.nodes };
    return added.id;
  };
  const e4 = play(null, 'e4');
  const e5 = play(e4, 'e5');
  const c5 = play(e4, 'c5');
  play(e5, 'Nf3');
  tree = { ...tree, nodes: annotate(tree.nodes, c5, { commentAfter: 'Sicilian', boardAnnotations: { arrows: [['g1', 'f3', '#34c759']] } }) };
  return tree;
}

describe('what a save sends', () => {
  it('every node after its parent, depth first, and an annotate call only for marked nodes', () => {
    const steps = save_steps(board().nodes);
    expect(steps.map((s) => [s.id, s.parentId, `${s.move.from}${s.move.to}`])).toEqual([
      ['loc-1', null, 'e2e4'],
      ['loc-2', 'loc-1', 'e7e5'],
      ['loc-4', 'loc-2', 'g1f3'],
      ['loc-3', 'loc-1', 'c7c5'],
    ]);
    expect(steps.map((s) => s.annotations)).toEqual([
      null,
      null,
      null,
      { nag: null, nag2: null, commentBefore: null, commentAfter: 'Sicilian', boardAnnotations: { arrows: [['g1', 'f3', '#34c759']], squares: {} } },
    ]);
  });

  it('a promotion travels as its piece letter', () => {
    const fen = '8/4P3/8/8/8/8/k7/4K3 w - - 0 1';
    const tree = add_move({ rootFen: fen, nodes: [] }, null, play_san(fen, 'e8=N')!, () => 'loc-1');
    expect(save_steps(tree.nodes)[0]?.move).toEqual({ from: 'e7', to: 'e8', promotion: 'n' });
  });

  it('the new game: "?" for missing players, the set-up start, and the other fields only when set', () => {
    expect(new_game_fields({ white: ' ', black: 'Kasparov', event: '', result: '', gameType: '', meta: {} }, START_FEN)).toEqual({ white: '?', black: 'Kasparov', result: '*', startingFen: null });
    const fen = '8/8/8/4k3/8/8/4P3/4K3 w - - 0 1';
    expect(new_game_fields({ white: 'A', black: 'B', event: 'Club', result: '1-0', gameType: 'blitz', meta: {} }, fen)).toMatchObject({ event: 'Club', gameType: 'blitz', startingFen: fen });
    expect(extra_header({ site: 'Linares', whiteElo: '2800', blackElo: 'strong', round: ' ' })).toEqual({ site: 'Linares', whiteElo: 2800 });
    expect(extra_header({ round: '' })).toBeNull();
  });
});

function calls(fail_at: number | null, delete_fails = false) {
  let next = 100;
  const log: string[] = [];
  const fake: SaveCalls = {
    create: vi.fn(async () => ({ id: 'g1' })),
    update_header: vi.fn(async () => {
      log.push('header');
    }),
    add_move: vi.fn(async (_game: string, parent: string | null, move) => {
      if (log.filter((l) => l.startsWith('add')).length === fail_at) throw new Error('server gone');
      log.push(`add ${parent} ${move.from}${move.to}`);
      return { id: String(++next) };
    }),
    annotate: vi.fn(async (_game: string, node: string) => {
      log.push(`annotate ${node}`);
    }),
    remove_for_good: vi.fn(async () => {
      if (delete_fails) throw new Error('still gone');
    }),
  };
  return { fake, log };
}

const job = () => ({ collection_id: 'c1', fields: new_game_fields({ white: '', black: '', event: '', result: '', gameType: '', meta: {} }, START_FEN), extra: { site: 'Linares' }, steps: save_steps(board().nodes) });

describe('saving the board node by node', () => {
  it('maps local parents to stored ids and reports progress', async () => {
    const { fake, log } = calls(null);
    const progress: string[] = [];
    const saved = await save_board(fake, job(), (done, total) => progress.push(`${done}/${total}`));
    expect(log).toEqual(['header', 'add null e2e4', 'add 101 e7e5', 'add 102 g1f3', 'add 101 c7c5', 'annotate 104']);
    expect(progress).toEqual(['0/4', '1/4', '2/4', '3/4', '4/4']);
    expect(saved).toBe('g1');
    expect(fake.remove_for_good).not.toHaveBeenCalled();
  });

  it.each([
    [false, null],
    [true, 'g1'],
  ])('a failure part-way deletes the half-made game for good (delete fails: %s)', async (delete_fails, left_behind) => {
    const { fake } = calls(2, delete_fails);
    const failure = await save_board(fake, job(), () => {}).catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(SaveFailure);
    expect(failure).toMatchObject({ message: 'server gone', left_behind });
    expect(fake.remove_for_good).toHaveBeenCalledWith('g1');
  });
});
