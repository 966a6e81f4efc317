#include "games/tree_facts.hpp"

#include <gtest/gtest.h>

#include "game/test_tree.hpp"

namespace qm::games {
namespace {

TEST(TreeFacts, CountsMainLineAndSideMovesAndSeesCommentsAnywhere) {
  test_support::Tree t;
  t.line(NoNode, "1. e4 e5 2. Nf3");
  const NodeId d6 = t.line(t.game.nodes[0].id, "1... c5 2. Nf3 d6");
  EXPECT_EQ(tree_facts(t.game), (TreeFacts{3, 3, false}));

  t.node(d6).commentBefore = "side note";
  EXPECT_TRUE(tree_facts(t.game).hasComments);
  t.node(d6).commentBefore.reset();
  t.game.header.startingComment = "Club game";
  EXPECT_TRUE(tree_facts(t.game).hasComments);
  EXPECT_EQ(tree_facts(Game{}), TreeFacts{});
}

}  // namespace
}  // namespace qm::games
