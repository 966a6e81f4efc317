#include "pgn/position_key.hpp"

#include <gtest/gtest.h>

#include <random>

#include "chess/fen_text.hpp"
#include "chess/movegen.hpp"

namespace qm {
namespace {

// Random games from positions rich in castling, en passant and promotion:
// after every move the key kept up to date equals the one from the FEN.
TEST(PositionKeyWriter, FollowsMovesLikeTheFen) {
  const std::string_view starts[] = {
      Position::StartFen,
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
      "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
  };
  std::mt19937 rng(1);
  for (const std::string_view fen : starts) {
    for (int game = 0; game < 50; ++game) {
      Position pos = *Position::from_fen(fen);
      PositionKeyWriter keys(pos);
      ASSERT_EQ(keys.key(pos), position_key(pos.fen()));
      StateInfo states[2];
      for (int ply = 0; ply < 120; ++ply) {
        MoveList moves;
        generate_legal(pos, moves);
        if (!moves.size) break;
        const Move m = moves.moves[rng() % moves.size];
        pos.do_move(m, states[ply % 2]);
        keys.moved(pos, m);
        ASSERT_EQ(keys.key(pos), position_key(pos.fen())) << fen << " ply " << ply;
      }
    }
  }
}

}  // namespace
}  // namespace qm
