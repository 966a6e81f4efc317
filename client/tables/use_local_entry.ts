import { useState } from 'react';
import { drop_to_castle, play_san, play_squares, promotion_piece, side_to_move, type PlayedMove } from '../chess/board_moves';
import type { PendingPromotion } from '../game_page/use_move_entry';

// Board drops, promotions and moves named by an explorer row, played into the local tree; a refused
// move puts the piece back.
export function useLocalEntry(position: string, on_play: (move: PlayedMove) => void) {
  const [revision, setRevision] = useState(0);
  const [promotion, setPromotion] = useState<PendingPromotion | null>(null);
  const refuse = () => setRevision((n) => n + 1);

  function play(from: string, to: string, chosen?: string | null) {
    const target = drop_to_castle(position, from, to);
    if (promotion_piece(position, from, target) !== null && chosen === undefined) return setPromotion({ from, to: target, color: side_to_move(position) });
    const move = play_squares(position, from, target, chosen ?? null);
    if (move) on_play(move);
    else refuse();
  }

  return {
    revision,
    promotion,
    play: (from: string, to: string) => play(from, to),
    play_named: (san: string) => {
      const move = play_san(position, san);
      if (move) on_play(move);
      else refuse();
    },
    choose_promotion: (piece: string | null) => {
      const pending = promotion;
      setPromotion(null);
      if (!pending || piece === null) return refuse();
      play(pending.from, pending.to, piece);
    },
  };
}
