import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { drop_to_castle, play_san, play_squares, promotion_piece } from '../chess/board_moves';
import { game_document } from '../endpoints/game_document';
import type { MoveNode } from '../game/game_types';
import { children_of, type TreeIndex } from '../game/tree_index';
import { ApiError } from '../platform/api';
import { failure_text, game_notice } from './game_notice';

export interface MoveEntryContext {
  game_id: string;
  index: TreeIndex;
  current: string | null;
  position: string; // full FEN of the current position
  can_edit: boolean;
  repeat_as_variation: boolean;
  replacing: MoveNode | null;
  go_to: (id: string | null, fen?: string) => void;
  end_replace: () => void;
  refetch: () => Promise<void>;
}

export interface PendingPromotion {
  from: string;
  to: string;
  color: 'white' | 'black';
}

// A move played on the board becomes a step to an existing child, a replace call or an add-move call;
// one call at a time, and a refused move puts the piece back.
export function useMoveEntry(context: MoveEntryContext) {
  const { t } = useTranslation();
  const [revision, setRevision] = useState(0);
  const [promotion, setPromotion] = useState<PendingPromotion | null>(null);
  const busy = useRef(false);
  const refuse = () => setRevision((n) => n + 1);

  async function play(from: string, to: string, chosen?: string | null) {
    const c = context;
    const target = drop_to_castle(c.position, from, to);
    const needs_choice = promotion_piece(c.position, from, target);
    if (needs_choice !== null && chosen === undefined) {
      setPromotion({ from, to: target, color: c.position.split(' ')[1] === 'b' ? 'black' : 'white' });
      return;
    }
    const move = play_squares(c.position, from, target, chosen ?? null);
    if (!move || busy.current) return refuse();
    const existing = children_of(c.index, c.current).filter((child) => child.moveSan === move.san);
    const squares = { from, to: target, ...(chosen ? { promotion: chosen } : {}) };

    if (c.replacing && c.replacing.parentId === c.current) {
      if (move.san === c.replacing.moveSan) {
        c.end_replace();
        return c.go_to(c.replacing.id);
      }
      return call(async () => {
        const answer = await game_document.replace(c.game_id, c.replacing!.id, squares);
        c.end_replace();
        await c.refetch();
        c.go_to(answer.nodeId);
        if (answer.removed > 0) game_notice('edit', t('annotation.replaceRemoved', { count: answer.removed }), 'info', 6000);
      }, true);
    }
    const [first] = existing;
    if (first && !c.repeat_as_variation) return c.go_to(first.id);
    if (!c.can_edit) return refuse();
    return call(async () => {
      const node = await game_document.add_move(c.game_id, c.current, squares, existing.length > 0);
      if (node.created) await c.refetch();
      c.go_to(node.id, node.fen);
    });
  }

  async function call(work: () => Promise<void>, replacing = false) {
    busy.current = true;
    try {
      await work();
    } catch (error) {
      refuse();
      const message = failure_text(error);
      const sibling = replacing && (/sibling_exists|variant/.test(message) || (error instanceof ApiError && error.code === 'sibling_exists'));
      game_notice('edit', sibling ? t('annotation.replaceSiblingExists') : message, 'error');
    } finally {
      busy.current = false;
    }
  }

  return {
    revision,
    promotion,
    play: (from: string, to: string) => void play(from, to),
    // A move named elsewhere (an explorer list) goes the way of a board move, its promotion already chosen.
    play_named: (san: string) => {
      const move = play_san(context.position, san);
      if (!move) return refuse();
      void play(move.uci.slice(0, 2), move.uci.slice(2, 4), move.uci.slice(4) || null);
    },
    choose_promotion: (piece: string | null) => {
      const pending = promotion;
      setPromotion(null);
      if (!pending || piece === null) return refuse();
      void play(pending.from, pending.to, piece);
    },
  };
}
