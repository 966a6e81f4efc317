/*
 * Tests SAN conversion of engine lines, including its numbering, limit and stop at the first
 * illegal move, and the PGN built from several lines.
 */
#include "chess/engine_lines.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST(EngineLines, ConvertsUntilTheFirstIllegalMove) {
  // "e4e5" is illegal because the e4 pawn is blocked by e5, so conversion stops there and "g1f3"
  // is never tried.
  auto line = uci_line_to_san(Start, {"e2e4", "e7e5", "e4e5", "g1f3"});
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line[0].san, "e4");
  EXPECT_EQ(line[1].san, "e5");
  EXPECT_EQ(line[1].moveNumber, 1);
  EXPECT_FALSE(line[1].isWhiteMove);
}

TEST(EngineLines, NumbersFromTheFenAndHonoursTheLimit) {
  // Black castles at move 17 and White replies at 18; limit 3 leaves out the fourth move.
  auto line = uci_line_to_san("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 3 17", {"e8h8", "e1c1", "a8a1", "d1a1"}, 3);
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(line[0].uci, "e8g8");  // king-takes-rook castling comes out in the king's form
  EXPECT_EQ(line[0].san, "O-O");
  EXPECT_EQ(line[0].moveNumber, 17);
  EXPECT_EQ(line[1].san, "O-O-O");
  EXPECT_EQ(line[1].moveNumber, 18);
  EXPECT_EQ(line[2].san, "Ra1+");
  EXPECT_TRUE(uci_line_to_san("not a fen", {"e2e4"}).empty());
}

TEST(EngineLines, PgnPutsOtherLinesAsVariationsOfTheFirstMove) {
  EXPECT_EQ(lines_to_pgn(Start, {{"e2e4", "e7e5", "g1f3", "b8c6"}, {"d2d4", "d7d5"}}),
            std::string("[SetUp \"1\"]\n[FEN \"") + Start + "\"]\n\n1.e4 (1.d4 d5) e5 2.Nf3 Nc6 *");
  const char* black = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
  EXPECT_EQ(lines_to_pgn(black, {{"c7c5", "g1f3"}, {"e7e5"}}),
            std::string("[SetUp \"1\"]\n[FEN \"") + black + "\"]\n\n1...c5 (1...e5) 2.Nf3 *");
  EXPECT_FALSE(lines_to_pgn(Start, {}));
  // "e2e5" is illegal, so that line converts to nothing and the whole PGN is refused.
  EXPECT_FALSE(lines_to_pgn(Start, {{"e2e4"}, {"e2e5"}}));
}

}  // namespace
}  // namespace qm
