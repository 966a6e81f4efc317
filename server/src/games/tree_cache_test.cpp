#include "games/tree_cache.hpp"

#include <gtest/gtest.h>

#include "game/encoding.hpp"
#include "game/test_tree.hpp"

namespace qm::games {
namespace {

Game game_of(std::string_view movetext) {
  test_support::Tree t;
  t.line(NoNode, movetext);
  return t.game;
}

TEST(TreeCache, AnEntryServesOnlyTheBytesItWasMadeFrom) {
  const Game before = game_of("1. e4 e5"), after = game_of("1. d4 d5 2. c4");
  const std::string old_bytes = encode_game(before), new_bytes = encode_game(after);

  EXPECT_EQ(decoded_tree(1, old_bytes), before);
  remember_tree(1, new_bytes, after);
  EXPECT_EQ(decoded_tree(1, new_bytes), after);
  // Another process may still hand over the old tree, or another game the same bytes.
  EXPECT_EQ(decoded_tree(1, old_bytes), before);
  EXPECT_EQ(decoded_tree(2, new_bytes), after);
  EXPECT_FALSE(decoded_tree(1, new_bytes.substr(1)));
}

}  // namespace
}  // namespace qm::games
