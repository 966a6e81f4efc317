#include "games/tree_cache.hpp"

#include <gtest/gtest.h>

#include "game/encoding.hpp"
#include "game/test_tree.hpp"

namespace qm::games {
namespace {

// The cache is process-wide: each test keeps to game ids of its own.

Game game_of(std::string_view movetext) {
  test_support::Tree t;
  t.line(NoNode, movetext);
  return t.game;
}

// A tree its bytes do not hold: only the cache can hand it back for them.
Game marked(Game game) {
  game.nodes[0].commentAfter = "from the cache";
  return game;
}

TEST(TreeCache, AnEntryServesOnlyTheBytesItWasMadeFrom) {
  const Game before = game_of("1. e4 e5"), after = game_of("1. d4 d5 2. c4");
  const std::string old_bytes = encode_game(before), new_bytes = encode_game(after);

  EXPECT_EQ(decoded_tree(1, old_bytes), before);
  remember_tree(1, new_bytes, marked(after));
  EXPECT_EQ(decoded_tree(1, new_bytes), marked(after));
  // Another process may still hand over the old tree, or another game the same bytes.
  EXPECT_EQ(decoded_tree(1, old_bytes), before);
  EXPECT_EQ(decoded_tree(2, new_bytes), after);
  EXPECT_FALSE(decoded_tree(1, new_bytes.substr(1)));
}

TEST(TreeCache, KeepsTheGameInUseWithinItsBound) {
  const Game used = game_of("1. e4 c5"), idle = game_of("1. d4 Nf6");
  const std::string used_bytes = encode_game(used), idle_bytes = encode_game(idle);
  remember_tree(20, idle_bytes, marked(idle));
  remember_tree(21, used_bytes, marked(used));
  // Many times what the cache holds, in other games; the game in use is read after each.
  for (int i = 0; i < 32; ++i) {
    remember_tree(100 + i, std::string(1u << 20, char('a' + i % 26)), used);
    ASSERT_EQ(decoded_tree(21, used_bytes), marked(used)) << i;
  }
  EXPECT_EQ(decoded_tree(20, idle_bytes), idle);  // pushed out, read from its bytes again
}

}  // namespace
}  // namespace qm::games
