import { describe, expect, it } from 'vitest';
import { START_FEN } from '../chess/position_key';
import { DRAFT_KEY, draft_text, empty_board, read_address, read_draft, write_draft, type BoardState } from './board_state';

const AFTER_E4 = 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1';
const e4 = { id: 'loc-1', parentId: null, fen: AFTER_E4, moveSan: 'e4', moveUci: 'e2e4', moveNumber: 1, isWhiteMove: true, isMainLine: true, orderIndex: 0 };
const e5 = { ...e4, id: 'loc-2', parentId: 'loc-1', fen: 'rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2', moveSan: 'e5', moveUci: 'e7e5', isWhiteMove: false };
const saved = (extra: Record<string, unknown> = {}) => JSON.stringify({ v: 1, entryFen: START_FEN, rootFen: START_FEN, nodes: [e4, e5], currentId: 'loc-2', flipped: true, white: 'Anna', black: '', event: '', meta: {}, ...extra });

describe('the board address', () => {
  it.each([
    ['', START_FEN, 'white'],
    ['fen=not-a-fen', START_FEN, 'white'],
    ['fen=8/8/8/8/8/8/8/8 w - - 0 1', START_FEN, 'white'],
    [`fen=${AFTER_E4}`, AFTER_E4, 'black'],
    [`fen=${AFTER_E4}&orientation=white`, AFTER_E4, 'white'],
    ['fen=8/8/8/4k3/8/8/4P3/4K3 w - -&orientation=sideways', '8/8/8/4k3/8/8/4P3/4K3 w - - 0 1', 'white'],
  ])('%s → %s as %s', (query, fen, orientation) => {
    expect(read_address(new URLSearchParams(query))).toMatchObject({ fen, orientation });
  });
});

describe('the board snapshot', () => {
  it('comes back whole, with the selection, side and header', () => {
    const state = read_draft(saved(), START_FEN);
    expect(state).toMatchObject({ currentId: 'loc-2', flipped: true, white: 'Anna' });
    expect(state?.nodes.map((n) => n.id)).toEqual(['loc-1', 'loc-2']);
    expect(read_draft(draft_text(state!), START_FEN)).toEqual(state);
  });

  it.each([
    ['not JSON', '{'],
    ['another version', saved({ v: 2 })],
    ['another entry position', saved({ entryFen: AFTER_E4 })],
    ['a dangling parent', saved({ nodes: [e4, { ...e5, parentId: 'loc-9' }] })],
    ['a node without its move', saved({ nodes: [e4, { ...e5, moveSan: 5 }] })],
    ['a selection naming no node', saved({ currentId: 'loc-7' })],
    ['a root that cannot be played', saved({ rootFen: 'rnbqkbnr w' })],
    ['a move to a position that cannot be played', saved({ nodes: [{ ...e4, fen: 'x' }] })],
    ['nothing on it', saved({ nodes: [], currentId: null, white: '' })],
  ])('with %s reads as none', (_, raw) => {
    expect(read_draft(raw, START_FEN)).toBeNull();
  });

  it("an empty board removes its own snapshot and leaves another entry position's", () => {
    const storage = new Map<string, string>();
    const store = { getItem: (k: string) => storage.get(k) ?? null, setItem: (k: string, v: string) => void storage.set(k, v), removeItem: (k: string) => void storage.delete(k) };
    const board: BoardState = empty_board(read_address(new URLSearchParams()));
    const other = empty_board(read_address(new URLSearchParams(`fen=${AFTER_E4}`)));
    write_draft(store, { ...board, white: 'Anna' });
    write_draft(store, other);
    expect(read_draft(store.getItem(DRAFT_KEY), START_FEN)).toMatchObject({ white: 'Anna' });
    write_draft(store, board);
    expect(store.getItem(DRAFT_KEY)).toBeNull();
  });
});
