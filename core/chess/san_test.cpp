/*
 * Tests SAN writing and reading, and UCI reading, against fixed positions. Each row gives a FEN
 * and the move as UCI text. parse_uci turns that text into the legal Move, so SAN output and SAN
 * parsing are both checked against the same move. The tables cover canonical output read back,
 * loose spellings the reader must accept, strings it must refuse, and a round trip over every
 * legal move of several positions. A last test covers UCI forms, including king-takes-rook
 * castling.
 */
#include "chess/san.hpp"

#include <gtest/gtest.h>

#include "chess/movegen.hpp"
#include "chess/uci.hpp"

namespace qm {
namespace {

// One row: a position, the move as UCI text and its SAN. The UCI text is the anchor: the canonical
// test expects exactly `san` when writing, and the loose test expects reading `san` to give `uci`
// back.
struct SanCase {
  const char* fen;
  const char* uci;
  const char* san;
};

// Canonical writing; each is also read back to the same move.
const SanCase Canonical[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1f3", "Nf3"},
    {"rnbqkbnr/pppp1ppp/8/4p3/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 0 2", "d4e5", "dxe5"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "O-O-O"},
    {"4k3/8/8/8/8/8/8/N3K1N1 w - - 0 1", "a1b3", "Nb3"},
    {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "b1d2", "Nbd2"},            // file tells them apart
    {"4k3/8/8/8/8/1N6/8/1N2K3 w - - 0 1", "b1d2", "N1d2"},            // same file: rank
    {"4k3/8/8/8/1Q1Q4/8/1Q6/4K3 w - - 0 1", "b4c3", "Qb4c3"},         // needs both
    {"4k3/8/8/8/8/8/8/1N2KBN1 w - - 0 1", "g1e2", "Ne2"},             // the b1 knight cannot reach e2
    {"4k3/8/8/8/8/8/8/rN2K1N1 w - - 0 1", "g1e2", "Ne2"},             // pinned b1 knight does not count
    {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", "a8=Q+"},
    {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8n", "axb8=N"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
    {"k7/8/1K6/8/8/8/8/7R w - - 0 1", "h1h8", "Rh8#"},
};

// ASSERT_TRUE ends the whole test at the first row whose FEN or UCI text fails, before an empty
// optional is dereferenced. EXPECT_EQ on the SAN lets later rows still run and report.
TEST(San, WritesCanonicallyAndReadsItBack) {
  for (const auto& c : Canonical) {
    auto pos = Position::from_fen(c.fen);
    ASSERT_TRUE(pos) << c.fen;
    auto m = parse_uci(*pos, c.uci);
    ASSERT_TRUE(m) << c.fen << " " << c.uci;
    EXPECT_EQ(move_to_san(*pos, *m), c.san) << c.fen;
    auto back = parse_san(*pos, c.san);
    ASSERT_TRUE(back) << c.san;
    EXPECT_EQ(*back, *m) << c.san;
  }
}

// Only reading is checked here; the result is compared as UCI text, since writing these moves back
// gives the canonical SAN, not the loose one. For example, "Nf3+" must still read as g1f3 though
// the move gives no check, and "a8=r" shows that a lowercase promotion letter after '=' is
// accepted.
TEST(San, ReadsLooseForms) {
  const SanCase loose[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1f3", "Ng1f3"},    // over-disambiguated
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1f3", "Ngf3"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1f3", "Nf3+"},     // wrong check mark
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", "e4!?"},     // glyph
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", "e2e4"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", "e2-e4"},
      {"rnbqkbnr/pppp1ppp/8/4p3/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 0 2", "d4e5", "de5"},   // missing x
      {"rnbqkbnr/pppp1ppp/8/4p3/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 0 2", "d4e5", "d4xe5"},
      {"4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", "g1h3", "Nxh3"},                               // extra x
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "0-0"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "0-0-0"},
      {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", "a8Q"},
      {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8r", "a8=r"},
      {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8q", "axb8Q#"},
      {"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2a1n", "a1N"},
      {"4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", "g1f3", "Nf3??"},
  };
  for (const auto& c : loose) {
    auto pos = Position::from_fen(c.fen);
    auto m = parse_san(*pos, c.san);
    ASSERT_TRUE(m) << c.san;
    EXPECT_EQ(move_to_uci(*m), c.uci) << c.san;
  }
}

// Each string must read to no move at all. They cover an unreachable square ("e5" from the start),
// blocked, ambiguous and pinned moves, a move that leaves the king in check, a promotion with no
// piece or with a king, text that is not SAN, and pawn moves onto a first or last rank that no
// pawn can make.
TEST(San, RefusesIllegalAmbiguousAndUnreadable) {
  struct Bad {
    const char* fen;
    const char* san;
  } bad[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e5"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "Nd2"},     // own pawn there
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "O-O"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "exd3"},    // nothing to take
      {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "Nd2"},                            // ambiguous
      {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8"},                                // promotion piece missing
      {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=K"},
      {"4k3/8/8/8/8/8/8/r3K1N1 w - - 0 1", "Nf3"},                             // does not answer the check
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e3=Q"},
      {"4r1k1/8/8/8/8/8/4N3/4K3 w - - 0 1", "Nc3"},                            // pinned
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "Zf3"},
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "Ra1b1c1"},
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", ""},
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "+"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "f1"},  // a pawn push onto its own first rank
      {"4k3/8/8/8/8/8/8/4K3 b - - 0 1", "d8"},
      {"4k3/8/8/8/8/8/8/4K3 b - - 0 1", "1d8"},
  };
  // Each FEN is asserted to parse, so a failure here always comes from parse_san and not from the
  // position.
  for (const auto& b : bad) {
    auto pos = Position::from_fen(b.fen);
    ASSERT_TRUE(pos) << b.fen;
    EXPECT_FALSE(parse_san(*pos, b.san)) << b.fen << " " << b.san;
  }
}

// Every legal move of a varied set of positions writes to a SAN that reads back to it.
TEST(San, EveryLegalMoveRoundTrips) {
  // These positions hold castling rights, many captures, a pawn one step from promoting and
  // several pieces of one type able to reach the same squares, so the written disambiguation is
  // exercised widely.
  for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                          "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
                          "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
                          "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"}) {
    auto pos = Position::from_fen(fen);
    MoveList list;
    // Every move generate_legal lists must be written by move_to_san and then read back by
    // parse_san as that same move. This shows the SAN written is always enough to pick one move
    // out.
    generate_legal(*pos, list);
    for (Move m : list) {
      std::string san = move_to_san(*pos, m);
      auto back = parse_san(*pos, san);
      ASSERT_TRUE(back) << fen << " " << san;
      EXPECT_EQ(*back, m) << fen << " " << san;
    }
  }
}

// In this position a white pawn stands on b7, with rooks on a8 and h8 for Black and on a1 and h1
// for White, and all four castling rights.
TEST(Uci, ReadsAndWritesMoves) {
  auto pos = Position::from_fen("r3k2r/1P6/8/8/8/8/8/R3K2R w KQkq - 0 1");
  // Unreadable or illegal input maps to "none", so every expectation reads as a plain string
  // comparison.
  auto read = [&](std::string_view uci) -> std::string {
    auto m = parse_uci(*pos, uci);
    return m ? move_to_uci(*m) : "none";
  };
  EXPECT_EQ(read("e1g1"), "e1g1");
  EXPECT_EQ(read("e1h1"), "e1g1");  // king takes rook means castling
  EXPECT_EQ(read("e1a1"), "e1c1");
  EXPECT_EQ(read("b7b8q"), "b7b8q");
  // An uppercase promotion letter is accepted; write_uci always gives it back lowercase.
  EXPECT_EQ(read("b7a8N"), "b7a8n");
  EXPECT_EQ(read("b7c8n"), "none");  // nothing to take on c8
  // A pawn move to the last rank needs its promotion letter. A non-promotion move carrying a
  // letter ("e1g1q") is refused as well.
  EXPECT_EQ(read("b7b8"), "none");
  // The king cannot step two squares forward, so no legal move matches.
  EXPECT_EQ(read("e1e3"), "none");
  EXPECT_EQ(read("z1a1"), "none");
  EXPECT_EQ(read("e1g1q"), "none");
}

}  // namespace
}  // namespace qm
