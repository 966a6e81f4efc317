import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useEffect, useRef, useState } from 'react';
import { game_document } from '../endpoints/game_document';
import type { MoveNode } from '../game/game_types';
import { next_square_color } from '../game/board_overlay';
import type { Arrow } from './game_board';
import { game_notice } from './game_notice';
import { moves_key } from './use_game_document';

const SAVE_DELAY_MS = 600;

interface Drawing {
  arrows: Arrow[];
  squares: Record<string, string>;
}

interface Pending extends Drawing {
  node_id: string;
}

const drawing_of = (node: MoveNode | null): Drawing => ({
  arrows: node?.boardAnnotations?.arrows ?? [],
  squares: node?.boardAnnotations?.squares ?? {},
});

// The user's arrows and squares on the current node, saved 600 ms after the last change to the node
// that was current then, so moving on quickly never writes them onto another node.
export function useDrawings(game_id: string, node: MoveNode | null) {
  const client = useQueryClient();
  const [drawing, setDrawing] = useState<Drawing>(() => drawing_of(node));
  const pending = useRef<Pending | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const flush = useCallback(() => {
    clearTimeout(timer.current);
    const save = pending.current;
    pending.current = null;
    if (!save) return;
    const empty = save.arrows.length === 0 && Object.keys(save.squares).length === 0;
    const body = empty ? null : { arrows: save.arrows, squares: save.squares };
    client.setQueryData<MoveNode[]>(moves_key(game_id), (nodes) =>
      nodes?.map((n) => (n.id === save.node_id ? { ...n, boardAnnotations: merge_drawing(n, body) } : n)),
    );
    game_document.annotate(game_id, save.node_id, { boardAnnotations: body }).catch((error: Error) => game_notice('drawings', error.message, 'error'));
  }, [client, game_id]);

  // A node change loads its drawing; a change still waiting for the node left behind is written now.
  const node_id = node?.id ?? null;
  useEffect(() => {
    if (pending.current && pending.current.node_id !== node_id) flush();
    setDrawing(drawing_of(node));
    // Only a change of node reloads; the node object changes on every refetch.
  }, [node_id]);
  useEffect(() => flush, [flush]);

  const shown = useRef(drawing);
  shown.current = drawing;
  function change(update: (now: Drawing) => Drawing) {
    const next = update(shown.current);
    shown.current = next;
    setDrawing(next);
    if (node_id === null) return;
    pending.current = { node_id, ...next };
    clearTimeout(timer.current);
    timer.current = setTimeout(flush, SAVE_DELAY_MS);
  }

  return {
    arrows: drawing.arrows,
    squares: drawing.squares,
    set_arrows: (arrows: Arrow[]) => change((now) => ({ ...now, arrows })),
    mark_square: (square: string) =>
      change((now) => {
        const squares = { ...now.squares };
        const color = next_square_color(squares[square]);
        if (color === null) delete squares[square];
        else squares[square] = color;
        return { ...now, squares };
      }),
  };
}

function merge_drawing(node: MoveNode, body: Drawing | null): MoveNode['boardAnnotations'] {
  const colors = node.boardAnnotations?.commentColors;
  if (!body) return colors && Object.keys(colors).length ? { commentColors: colors } : null;
  return { ...body, ...(colors ? { commentColors: colors } : {}) };
}
