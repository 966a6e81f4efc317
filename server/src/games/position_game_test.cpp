/*
 * Tests game_from_position on a set-up position and on the standard start. The set-up FEN is kept
 * and the move number comes from its counter; from the standard start, no starting FEN is stored
 * and the nodes chain. It then checks that a bad FEN, an illegal move and a move from a square
 * already emptied are each refused.
 */
#include "games/position_game.hpp"

#include <gtest/gtest.h>

#include "pgn/writer.hpp"

namespace qm::games {
namespace {

TEST(PositionGame, PlaysTheMovesFromThePosition) {
  GameHeader header;
  header.white = "Exercise";
  // White mates in two from a set-up position.
  const auto game = game_from_position("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 30", {"d1d8"}, header);
  ASSERT_TRUE(game);
  ASSERT_EQ(game->nodes.size(), 1u);
  EXPECT_EQ(game->nodes[0].moveSan, "Rd8#");
  // 30 comes from the fullmove field of the FEN above.
  EXPECT_EQ(game->nodes[0].moveNumber, 30);
  EXPECT_TRUE(game->nodes[0].isMainLine);
  EXPECT_EQ(game->header.startingFen, "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 30");
  EXPECT_EQ(game->header.white, "Exercise");

  const auto from_start = game_from_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {"e2e4", "e7e5"}, {});
  ASSERT_TRUE(from_start);
  EXPECT_EQ(from_start->header.startingFen, std::nullopt);
  EXPECT_EQ(from_start->nodes[1].parentId, from_start->nodes[0].id);
  EXPECT_FALSE(from_start->nodes[1].isWhiteMove);
}

TEST(PositionGame, RefusesWhatCannotBePlayed) {
  EXPECT_FALSE(game_from_position("not a fen", {}, {}));
  EXPECT_FALSE(game_from_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {"e2e5"}, {}));
  EXPECT_FALSE(game_from_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {"e2e4", "e2e4"}, {}));
}

}  // namespace
}  // namespace qm::games
