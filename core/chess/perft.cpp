/*
 * Counts the leaf nodes of the legal-move tree by making and unmaking moves. Depth one uses
 * count_legal, so the last ply is never played.
 */
#include "chess/perft.hpp"

#include "chess/movegen.hpp"

namespace qm {

std::uint64_t perft(Position& pos, int depth) {
  if (depth <= 0) return 1;
  if (depth == 1) return count_legal(pos);
  MoveList list;
  generate_legal(pos, list);
  std::uint64_t nodes = 0;
  // One StateInfo serves every child, since each move is undone before the next is made.
  StateInfo st;
  for (Move m : list) {
    pos.do_move(m, st);
    nodes += perft(pos, depth - 1);
    pos.undo_move(m);
  }
  return nodes;
}

std::vector<std::pair<Move, std::uint64_t>> perft_divide(Position& pos, int depth) {
  std::vector<std::pair<Move, std::uint64_t>> out;
  MoveList list;
  generate_legal(pos, list);
  StateInfo st;
  for (Move m : list) {
    pos.do_move(m, st);
    out.emplace_back(m, perft(pos, depth - 1));
    pos.undo_move(m);
  }
  return out;
}

}  // namespace qm
