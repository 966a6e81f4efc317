/*
 * Checks move generation against fixed leaf counts for several positions. It also checks that make
 * and unmake keep the incremental hash and the FEN in step with a position parsed afresh. The
 * mirrored case swaps colours and must give the same counts as the case it mirrors.
 */
#include "chess/perft.hpp"

#include <gtest/gtest.h>

#include "chess/movegen.hpp"

namespace qm {
namespace {

struct PerftCase {
  const char* name;
  const char* fen;
  // Index d holds the count at depth d + 1.
  std::vector<std::uint64_t> counts;  // depth 1, 2, ...
};

const PerftCase Cases[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {20, 400, 8902, 197281, 4865609}},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", {48, 2039, 97862, 4085603, 193690690}},
    {"position3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238, 674624, 11030083}},
    {"position4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", {6, 264, 9467, 422333, 15833292}},
    {"position4-mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", {6, 264, 9467, 422333, 15833292}},
    {"position5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {44, 1486, 62379, 2103487, 89941194}},
    {"position6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", {46, 2079, 89890, 3894594, 164075551}},
};

TEST(Perft, MatchesPublishedCounts) {
  for (const auto& c : Cases) {
    auto pos = Position::from_fen(c.fen);
    ASSERT_TRUE(pos) << c.name;
    for (size_t d = 0; d < c.counts.size(); ++d) EXPECT_EQ(perft(*pos, int(d + 1)), c.counts[d]) << c.name << " depth " << d + 1;
    // Matching a freshly parsed FEN shows that every do_move was undone.
    EXPECT_EQ(pos->fen(), Position::from_fen(c.fen)->fen()) << c.name << ": make/unmake must restore the position";
  }
}

// Walks the tree checking that the incrementally kept hash and the state after
// undo agree with a position read afresh from its FEN.
void check_tree(Position& pos, int depth, int& checked) {
  auto fresh = Position::from_fen(pos.fen());
  ASSERT_TRUE(fresh) << pos.fen();
  ASSERT_EQ(pos.hash(), fresh->hash()) << pos.fen();
  ++checked;
  if (depth == 0) return;
  MoveList list;
  generate_legal(pos, list);
  for (Move m : list) {
    std::string before = pos.fen();
    StateInfo st;
    pos.do_move(m, st);
    check_tree(pos, depth - 1, checked);
    pos.undo_move(m);
    // Undo is checked right after each child subtree, so a mismatch points at the move just
    // undone.
    ASSERT_EQ(pos.fen(), before);
  }
}

TEST(Perft, IncrementalHashAgreesWithFreshPosition) {
  for (const auto& c : Cases) {
    auto pos = Position::from_fen(c.fen);
    int checked = 0;
    check_tree(*pos, 3, checked);
    // Guards against a walk that checks almost nothing, for example when no moves are generated.
    EXPECT_GT(checked, 100) << c.name;
  }
}

}  // namespace
}  // namespace qm
