import { useMemo, useState } from 'react';
import { drop_to_castle, legal_dests, play_squares, promotion_piece, type PlayedMove } from '../../chess/board_moves';
import { GameBoard } from '../../game_page/game_board';

const NONE: never[] = [];
const ignore = () => undefined;

// The game page's board for a game against the engine: legal moves on the user's turn, a pawn becomes a queen.
export function PracticeBoard({ fen, orientation, can_move, last_move, on_move }: { fen: string; orientation: 'white' | 'black'; can_move: boolean; last_move: [string, string] | null; on_move: (move: PlayedMove) => void }) {
  const [revision, setRevision] = useState(0);
  const dests = useMemo(() => (can_move ? legal_dests(fen) : null), [fen, can_move]);

  function play(from: string, to: string) {
    // Drawn again from the game: a refused move puts the piece back.
    setRevision((n) => n + 1);
    const target = drop_to_castle(fen, from, to);
    const move = play_squares(fen, from, target, promotion_piece(fen, from, target) && 'q');
    if (move) on_move(move);
  }

  return (
    <GameBoard
      fen={fen}
      revision={revision}
      orientation={orientation}
      last_move={last_move}
      dests={dests}
      user_arrows={NONE}
      pgn_arrows={NONE}
      squares={NONE}
      badges={NONE}
      can_draw={false}
      on_move={play}
      on_arrows={ignore}
      on_square_mark={ignore}
      on_board_menu={ignore}
    />
  );
}
