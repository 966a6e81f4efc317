import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { PlayedMove } from '../chess/board_moves';
import type { AnnotationPatch } from '../endpoints/game_document';
import { build_tree_index } from '../game/tree_index';
import { DRAFT_KEY, empty_board, highest_local_id, read_draft, write_draft, type Address, type BoardState } from './board_state';
import { add_move, annotate, delete_node, merge_pgn_into_tree, position_of, promote, truncate_after, truncate_before, type LocalTree, type MergeResult } from './local_tree';

const DRAFT_DELAY_MS = 250;

// Local ids count up for the life of the app, above any a snapshot brought back.
let last_id = 0;
const make_id = () => `loc-${++last_id}`;

function opening_state(address: Address): BoardState {
  const restored = read_draft(sessionStorage.getItem(DRAFT_KEY), address.fen);
  if (restored) last_id = Math.max(last_id, highest_local_id(restored.nodes));
  return restored ?? empty_board(address);
}

const store_draft = (state: BoardState) => write_draft(sessionStorage, state);

// The board's tree, selection, side and header; kept in session storage so a reload finds it again.
export function useTablesBoard(address: Address) {
  const [state, setState] = useState(() => opening_state(address));
  const latest = useRef(state);
  latest.current = state;

  useEffect(() => {
    const timer = setTimeout(() => store_draft(state), DRAFT_DELAY_MS);
    return () => clearTimeout(timer);
  }, [state]);
  useEffect(() => {
    const hidden = () => document.visibilityState === 'hidden' && store_draft(latest.current);
    document.addEventListener('visibilitychange', hidden);
    return () => {
      document.removeEventListener('visibilitychange', hidden);
      store_draft(latest.current);
    };
  }, []);

  const index = useMemo(() => build_tree_index(state.nodes), [state.nodes]);
  const tree: LocalTree = { rootFen: state.rootFen, nodes: state.nodes };
  const position = position_of(tree, state.currentId);
  const node = state.currentId === null ? null : (index.by_id.get(state.currentId) ?? null);

  // The selection stays where it was while that move is still there, else it goes to `fallback`.
  const edit_nodes = useCallback((change: (nodes: BoardState['nodes']) => BoardState['nodes'], fallback: string | null = null) => {
    setState((now) => {
      const nodes = change(now.nodes);
      const kept = now.currentId !== null && nodes.some((n) => n.id === now.currentId);
      return { ...now, nodes, currentId: kept ? now.currentId : fallback };
    });
  }, []);

  const actions = useMemo(
    () => ({
      go_to: (id: string | null) => setState((now) => ({ ...now, currentId: id })),
      play: (move: PlayedMove) =>
        setState((now) => {
          const added = add_move({ rootFen: now.rootFen, nodes: now.nodes }, now.currentId, move, make_id);
          return { ...now, nodes: added.nodes, currentId: added.id };
        }),
      promote: (target: { id: string }) => edit_nodes((nodes) => promote(nodes, target.id)),
      delete_from: (target: { id: string; parentId: string | null }) => edit_nodes((nodes) => delete_node(nodes, target.id), target.parentId),
      truncate: (target: { id: string }) => edit_nodes((nodes) => truncate_after(nodes, target.id), target.id),
      truncate_before: (target: { id: string }) =>
        setState((now) => {
          const cut = truncate_before({ rootFen: now.rootFen, nodes: now.nodes }, target.id);
          return { ...now, ...cut, currentId: cut.nodes.some((n) => n.id === now.currentId) ? now.currentId : target.id };
        }),
      annotate: (target: { id: string }, patch: AnnotationPatch) => edit_nodes((nodes) => annotate(nodes, target.id, patch)),
      flip: () => setState((now) => ({ ...now, flipped: !now.flipped })),
      set_header: (header: Pick<BoardState, 'white' | 'black' | 'event'>) => setState((now) => ({ ...now, ...header })),
      reset: () => {
        const cleared: BoardState = { ...empty_board({ fen: latest.current.entryFen, orientation: 'white', title: null }), flipped: latest.current.flipped };
        // Set at once, so leaving right after (a save that opens its game) stores no stale snapshot.
        latest.current = cleared;
        sessionStorage.removeItem(DRAFT_KEY);
        setState(cleared);
      },
      // Answers the merge's counts, or null when the game does not meet the board.
      merge: (pgn: LocalTree): Exclude<MergeResult, { error: string }> | null => {
        const now = latest.current;
        const merged = merge_pgn_into_tree({ rootFen: now.rootFen, nodes: now.nodes }, now.currentId, pgn, make_id);
        if ('error' in merged) return null;
        setState({ ...now, rootFen: merged.rootFen, nodes: merged.nodes });
        return merged;
      },
    }),
    [edit_nodes],
  );

  return { state, index, node, position, actions };
}

export type TablesBoard = ReturnType<typeof useTablesBoard>;
