import type { BoardLook } from '../board/board_look';

// A light and a dark square with a piece on each: enough to tell board colours and piece sets apart.
export function BoardSwatch({ look }: { look: BoardLook }) {
  return (
    <div className="board-swatch" style={look.style} aria-hidden>
      <img src={look.piece_url('w', 'n')} alt="" />
      <img src={look.piece_url('b', 'q')} alt="" />
    </div>
  );
}
