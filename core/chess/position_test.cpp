/*
 * Tests for reading and writing FEN, for the en-passant square kept only when the capture is
 * legal, for hashes, for game-end states and for repetition counting. Moves are entered as SAN
 * through parse_san, so these tests also exercise the SAN reader. Every position that plays moves
 * keeps its StateInfo records in a deque the test owns, because do_move links the new state to the
 * previous one and those records must stay where they are.
 */
#include "chess/position.hpp"

#include <gtest/gtest.h>

#include <deque>

#include "chess/san.hpp"

namespace qm {
namespace {

// Plays the moves in order from the FEN. A deque keeps each StateInfo at a fixed address as more
// are added, which the chain built by do_move needs. The returned copy holds only the final
// position, not the history behind it.
Position play(std::string_view fen, std::initializer_list<std::string_view> sans, std::deque<StateInfo>& states) {
  auto pos = Position::from_fen(fen);
  for (auto san : sans) {
    auto m = parse_san(*pos, san);
    EXPECT_TRUE(m) << san;
    states.emplace_back();
    pos->do_move(*m, states.back());
  }
  return *pos;
}

// Each case must be refused, with an error that contains the given text. An empty reason marks a
// FEN that must be read: with black to move, the white rook on h1 attacks nothing that matters.
TEST(Fen, RefusesBadFenWithReason) {
  struct Case {
    const char* fen;
    const char* reason;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", "at least four fields"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 x", "more than six fields"},
      {"rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "rank 7 does not have eight squares"},
      {"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "more than eight squares"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1", "eight full ranks"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/8 w KQkq - 0 1", "more than eight ranks"},
      {"rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "unknown piece 'x'"},
      {"rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", "no black king"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w kq - 0 1", "more than one white king"},
      {"4k3/8/8/8/8/8/8/P3K3 w - - 0 1", "pawn on the first or last rank"},
      {"4k3/8/8/8/8/8/8/4K3 x - - 0 1", "side to move"},
      {"4k3/8/8/8/8/8/8/4K2R b - - 0 1", ""},  // legal: black king not attacked
      {"4k3/8/8/8/8/8/8/4R1K1 w - - 0 1", "side not to move in check"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w KQkq - 0 1", "castling right 'K' is impossible"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KX - 0 1", "unknown letter 'X'"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e6 0 1", "en-passant square 'e6' is impossible"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 1", "en-passant square 'e3' is impossible"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1", "half-move clock"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0", "full-move number"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto pos = Position::from_fen(c.fen, &error);
    // An empty reason means the FEN is legal and has to be accepted.
    if (!*c.reason) {
      EXPECT_TRUE(pos) << c.fen << ": " << error;
      continue;
    }
    EXPECT_FALSE(pos) << c.fen;
    // The reason is matched as a substring, so the error may carry more text around it.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.fen << " gave: " << error;
  }
}

// Asked to mend, the reader drops or resets what a game can be played without and refuses the rest as before.
TEST(Fen, MendsWhatAGameCanDoWithout) {
  // Each case gives the FEN as read and then written back, and the repair notes.
  const struct {
    const char* fen;
    const char* read;  // empty when refused
    const char* repairs;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", ""},
      {"4k2r/8/8/8/8/8/8/R3K3 b KQkqK - 2 0", "4k2r/8/8/8/8/8/8/R3K3 b Qk - 2 1",
       "impossible castling right 'K' dropped; impossible castling right 'q' dropped; impossible castling right 'K' "
       "dropped; full-move number '0' read as 1"},
      {"4k3/8/8/8/8/8/8/R3K3 w HAha e3 -1 x", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1",
       "unknown castling letters in 'HAha' dropped; impossible en-passant square 'e3' dropped; half-move clock '-1' "
       "read as 0; full-move number 'x' read as 1"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", ""},
      {"8/8/8/8/8/8/8/4K3 w - - 0 0", "", ""},
      {"4k3/8/8/8/8/8/8/4R1K1 w Q - 0 0", "", ""},
  };
  // Cases that are still refused have an empty expected FEN, and their repairs are not checked.
  for (const auto& c : cases) {
    // repairs starts out non-empty, so a case with nothing to mend proves that from_fen empties
    // it.
    std::string error, repairs = "left over";
    const auto pos = Position::from_fen(c.fen, &error, &repairs);
    EXPECT_EQ(pos ? pos->fen() : "", c.read) << c.fen << ": " << error;
    if (pos) {
      EXPECT_EQ(repairs, c.repairs) << c.fen;
    }
  }
}

// The third FEN keeps f6 because the pawn on e5 can legally take en passant.
TEST(Fen, RoundTripsAndFillsMissingCounters) {
  for (const char* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                          "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b Kq - 12 40",
                          "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3"})
    EXPECT_EQ(Position::from_fen(fen)->fen(), fen);
  // Extra spaces are tolerated. A missing clock reads as 0 and a missing move number as 1.
  EXPECT_EQ(Position::from_fen("  8/8/8/8/8/8/8/K6k   b -  -")->fen(), "8/8/8/8/8/8/8/K6k b - - 0 1");
}

TEST(Fen, EnPassantSquareOnlyWhenTheCaptureIsLegal) {
  std::deque<StateInfo> st;
  // No black pawn can take on e3.
  EXPECT_EQ(play(Position::StartFen, {"e4"}, st).fen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  // The pawn on d4 can.
  EXPECT_EQ(play("4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1", {"e4"}, st).fen(), "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1");
  // It could, but taking would expose its king along the fourth rank.
  EXPECT_EQ(play("8/8/8/8/k2p3R/8/4P3/4K3 w - - 0 1", {"e4"}, st).fen(), "8/8/8/8/k2pP2R/8/8/4K3 b - - 0 1");
  // A FEN naming a useless en-passant square is read as the same position without it.
  auto a = Position::from_fen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
  // With no black pawn able to reach e3, both spellings must reduce to one key.
  auto b = Position::from_fen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  EXPECT_EQ(a->hash(), b->hash());
}

// The same four moves in a different order must give one key. Knights sent out and back must give
// the starting key even though the half-move clock is then 4 and the move number 3, so the
// counters are not part of it.
TEST(Position, HashIsIndependentOfMoveOrderAndCounters) {
  std::deque<StateInfo> st;
  Position a = play(Position::StartFen, {"Nf3", "Nf6", "g3", "g6"}, st);
  Position b = play(Position::StartFen, {"g3", "g6", "Nf3", "Nf6"}, st);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_NE(a.hash(), Position::start().hash());
  Position c = play(Position::StartFen, {"Nf3", "Nf6", "Ng1", "Ng8"}, st);
  EXPECT_EQ(c.hash(), Position::start().hash());
}

// Fool's mate: the queen on h4 checks the white king, and no reply exists.
TEST(Position, GameEndStates) {
  std::deque<StateInfo> st;
  Position mate = play(Position::StartFen, {"f3", "e5", "g4", "Qh4#"}, st);
  EXPECT_TRUE(mate.is_checkmate());
  EXPECT_FALSE(mate.is_stalemate());

  // The black king on h8 is not in check, and every square it could go to is covered by the queen
  // or the king.
  auto stalemate = Position::from_fen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
  EXPECT_TRUE(stalemate->is_stalemate());
  EXPECT_FALSE(stalemate->is_checkmate());

  // Each FEN is paired with whether the material left can never give mate.
  struct Material {
    const char* fen;
    bool insufficient;
  } material[] = {
      {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", true},
      {"8/8/8/4k3/8/8/8/4KN2 w - - 0 1", true},
      {"8/8/8/4k3/8/8/8/4KB2 w - - 0 1", true},
      {"8/8/8/3bk3/8/8/8/4KB2 w - - 0 1", true},    // bishops on squares of one colour
      {"8/8/8/2b1k3/8/8/8/4KB2 w - - 0 1", false},  // opposite colours: a mate exists
      {"8/8/8/4k3/8/8/8/3NKN2 w - - 0 1", false},
      {"8/8/8/4k3/8/8/4P3/4K3 w - - 0 1", false},
  };
  // Each FEN is read fresh, so no move history plays a part here.
  for (const auto& m : material) EXPECT_EQ(Position::from_fen(m.fen)->is_insufficient_material(), m.insufficient) << m.fen;
}

// The start position occurs after 0, 4 and 8 moves. Only after the eighth move does repetitions
// reach 2, which is the third occurrence. After move 4 it is only the second.
TEST(Position, ThreefoldRepetitionNeedsThreeOccurrences) {
  std::deque<StateInfo> st;
  auto pos = Position::start();
  int shuffles = 0;
  for (auto san : {"Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8"}) {
    st.emplace_back();
    pos.do_move(*parse_san(pos, san), st.back());
    ++shuffles;
    EXPECT_EQ(pos.is_threefold(), shuffles == 8) << "after " << shuffles << " moves";
  }
  // A pawn move makes the earlier positions unreachable.
  st.emplace_back();
  pos.do_move(*parse_san(pos, "e4"), st.back());
  // Zero here counts only earlier positions equal to the current one.
  EXPECT_EQ(pos.repetitions(), 0);
}

}  // namespace
}  // namespace qm
