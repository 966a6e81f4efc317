/*
 * Tests that tree_facts counts main-line and side moves, finds comments on any node or in the
 * header's starting comment, and derives a main-line key from the starting position and main-line
 * moves alone.
 */
#include "games/tree_facts.hpp"

#include <gtest/gtest.h>

#include "game/test_tree.hpp"

namespace qm::games {
namespace {

TEST(TreeFacts, CountsMainLineAndSideMovesAndSeesCommentsAnywhere) {
  test_support::Tree t;
  t.line(NoNode, "1. e4 e5 2. Nf3");
  // The side line starts at the first node (e4), so c5, Nf3 and d6 are three moves off the main
  // line, while e4, e5 and Nf3 are three on it.
  const NodeId d6 = t.line(t.game.nodes[0].id, "1... c5 2. Nf3 d6");
  const TreeFacts facts = tree_facts(t.game);
  EXPECT_EQ(std::tuple(facts.plyCount, facts.variantMoveCount, facts.hasComments), std::tuple(3, 3, false));

  t.node(d6).commentBefore = "side note";
  EXPECT_TRUE(tree_facts(t.game).hasComments);
  t.node(d6).commentBefore.reset();
  t.game.header.startingComment = "Club game";
  EXPECT_TRUE(tree_facts(t.game).hasComments);
  // An empty game has no nodes and no starting comment, so every count stays zero.
  const TreeFacts empty = tree_facts(Game{});
  EXPECT_EQ(std::tuple(empty.plyCount, empty.variantMoveCount, empty.hasComments), std::tuple(0, 0, false));
}

TEST(TreeFacts, MainLineKeyFollowsTheMainLineAndItsStartOnly) {
  const auto key = [](std::optional<std::string> fen, std::string_view main, std::string_view side = "") {
    test_support::Tree t(std::move(fen));
    t.line(NoNode, main);
    if (!side.empty()) t.line(t.game.nodes[0].id, side);
    return tree_facts(t.game).mainLineKey;
  };
  const std::int64_t plain = key(std::nullopt, "1. e4 e5 2. Nf3");
  EXPECT_EQ(key(std::nullopt, "1. e4 e5 2. Nf3", "1... c5"), plain);
  EXPECT_NE(key(std::nullopt, "1. e4 e5"), plain);
  EXPECT_NE(key(std::nullopt, "1. e4 e6 2. Nf3"), plain);
  // Naming the standard start explicitly gives the same key as naming none, because tree_facts
  // hashes the standard start when the header has no FEN.
  EXPECT_EQ(key("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "1. e4 e5 2. Nf3"), plain);
  // This FEN takes away white's h1 rook and its kingside castling right, so the start differs and
  // so does the key.
  EXPECT_NE(key("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w Qkq - 0 1", "1. e4 e5 2. Nf3"), plain);
}

}  // namespace
}  // namespace qm::games
