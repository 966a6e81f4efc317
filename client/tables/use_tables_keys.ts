import { useEffect, useRef } from 'react';
import { push_nag_key, suffix_nag, toggle_nag, type NagKeyBuffer } from '../chess/nags';
import type { MoveNode } from '../game/game_types';
import { end_of_line, previous_node, start_of_variation } from '../game/navigation';
import type { TreeIndex } from '../game/tree_index';
import { useGameKeys } from '../game_page/use_game_keys';
import type { TablesBoard } from './use_tables_board';

const NAG_KEY_WAIT_MS = 260;

interface Keys {
  index: TreeIndex;
  node: MoveNode | null;
  actions: TablesBoard['actions'];
  next: () => void;
  leave: () => void;
  edit_comment: (node: MoveNode) => void;
  // X: the engine's threat mode, when an engine runs.
  threat: () => void;
  // A dialog, picker or reading view has the keys.
  blocked: boolean;
}

// The game page's keys on the local tree; "!" and "?" wait a moment for a second key ("!!", "?!").
export function useTablesKeys({ index, node, actions, next, leave, edit_comment, threat, blocked }: Keys) {
  const buffer = useRef<NagKeyBuffer>({ nodeId: null, keys: '' });
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const current = node?.id ?? null;
  const go = (target: string | null | undefined) => target !== undefined && actions.go_to(target);

  useGameKeys(
    {
      previous: () => go(previous_node(index, current)),
      next,
      start_of_variation: () => go(start_of_variation(index, current)),
      end_of_line: () => go(end_of_line(index, current)),
      leave,
      flip: actions.flip,
      edit_comment: () => node && edit_comment(node),
      nag_key: (key) => {
        if (!node) return;
        buffer.current = push_nag_key(buffer.current, node.id, key);
        clearTimeout(timer.current);
        timer.current = setTimeout(() => {
          const nag = suffix_nag(buffer.current.keys);
          buffer.current = { nodeId: null, keys: '' };
          if (nag !== null) actions.annotate(node, toggle_nag(node, nag));
        }, NAG_KEY_WAIT_MS);
      },
      equal: () => node && actions.annotate(node, toggle_nag(node, 10)),
      threat,
    },
    blocked,
  );
}
