import { useMemo, useState, type ReactNode } from 'react';
import { drop_to_castle, legal_dests, play_squares, promotion_piece } from '../chess/board_moves';
import type { BoardArrow, BoardSquare } from '../game/board_overlay';
import { GameBoard } from '../game_page/game_board';
import { PromotionPicker } from '../game_page/promotion_picker';
import type { PendingPromotion } from '../game_page/use_move_entry';

export const HINT_COLOR = '#16a34a';

const NO_ARROWS: never[] = [];
const ignore = () => undefined;

export interface DrillBoardProps {
  fen: string;
  orientation: 'white' | 'black';
  can_move: boolean;
  last_move: [string, string] | null;
  hint: { from: string; to: string } | null;
  // Study mode draws the missed move in red.
  hint_color?: string;
  // A legal move the user made, in SAN; the run decides whether it stands.
  on_move: (san: string) => void;
  // A solution's own drawings, and layers over the pieces such as the engines' arrows.
  shapes?: { arrows: BoardArrow[]; squares: BoardSquare[] };
  children?: ReactNode;
}

// The game board for a drill: legal moves only, a pawn's new piece asked for, the hint as an arrow.
export function DrillBoard({ fen, orientation, can_move, last_move, hint, hint_color = HINT_COLOR, on_move, shapes, children }: DrillBoardProps) {
  const [revision, setRevision] = useState(0);
  const [promotion, setPromotion] = useState<PendingPromotion | null>(null);
  const dests = useMemo(() => (can_move ? legal_dests(fen) : null), [fen, can_move]);
  // Callers build the hint afresh each render: the arrow changes only with its squares.
  const from = hint?.from;
  const to = hint?.to;
  const drawn = shapes?.arrows ?? NO_ARROWS;
  const arrows = useMemo(() => (from && to ? [...drawn, { from, to, color: hint_color }] : drawn), [drawn, from, to, hint_color]);

  function play(from: string, to: string, chosen?: string | null) {
    // The position is drawn again from the run: a refused move puts the piece back.
    setRevision((n) => n + 1);
    const target = drop_to_castle(fen, from, to);
    if (chosen === undefined && promotion_piece(fen, from, target) !== null) {
      setPromotion({ from, to: target, color: fen.split(' ')[1] === 'b' ? 'black' : 'white' });
      return;
    }
    const move = play_squares(fen, from, target, chosen ?? null);
    if (move) on_move(move.san);
  }

  return (
    <>
      <GameBoard
        fen={fen}
        revision={revision}
        orientation={orientation}
        last_move={last_move}
        dests={dests}
        user_arrows={NO_ARROWS}
        pgn_arrows={arrows}
        squares={shapes?.squares ?? NO_ARROWS}
        badges={NO_ARROWS}
        can_draw={false}
        on_move={(from, to) => play(from, to)}
        on_arrows={ignore}
        on_square_mark={ignore}
        on_board_menu={ignore}
      >
        {children}
      </GameBoard>
      {promotion && (
        <PromotionPicker
          color={promotion.color}
          on_choose={(piece) => {
            setPromotion(null);
            if (piece === null) setRevision((n) => n + 1);
            else play(promotion.from, promotion.to, piece);
          }}
        />
      )}
    </>
  );
}
