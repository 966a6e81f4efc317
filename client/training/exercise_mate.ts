// Whether a position forces mate for the side that just moved, within a budget of visited positions.
import type { Chess } from 'chessops/chess';
import type { NormalMove } from 'chessops/types';

export const MATE_BUDGET = 60_000;

class Spent extends Error {}

function moves_of(pos: Chess): NormalMove[] {
  const out: NormalMove[] = [];
  for (const [from, dests] of pos.allDests()) {
    for (const to of dests) {
      const promotes = pos.board.pawn.has(from) && (to >> 3 === 0 || to >> 3 === 7);
      if (promotes) for (const promotion of ['queen', 'knight', 'rook', 'bishop'] as const) out.push({ from, to, promotion });
      else out.push({ from, to });
    }
  }
  return out;
}

function after(pos: Chess, move: NormalMove): Chess {
  const next = pos.clone();
  next.play(move);
  return next;
}

// `pos`: the defender to move, just after the solver's move.
export function forces_mate(pos: Chess, moves_left: number, budget: number = MATE_BUDGET): boolean {
  let left = budget;
  const visit = () => {
    if (--left < 0) throw new Spent();
  };

  // The defender to move: every reply must leave a mate in `r`.
  function all_mated(defender: Chess, r: number): boolean {
    visit();
    const replies = moves_of(defender);
    if (replies.length === 0) return defender.isCheckmate();
    return replies.every((reply) => mates_in(after(defender, reply), r));
  }

  // The solver to move: some move mates, or leaves every reply mated in `r - 1`.
  function mates_in(solver: Chess, r: number): boolean {
    visit();
    const tries = moves_of(solver).map((move) => after(solver, move));
    // Checks first: mates are found soonest among them.
    tries.sort((a, b) => Number(b.isCheck()) - Number(a.isCheck()));
    return tries.some((next) => (next.isCheckmate() ? true : r > 1 && !next.isEnd() && all_mated(next, r - 1)));
  }

  if (moves_left < 1) return false;
  if (pos.isCheckmate()) return true;
  try {
    return all_mated(pos, moves_left);
  } catch (error) {
    if (error instanceof Spent) return false;
    throw error;
  }
}
