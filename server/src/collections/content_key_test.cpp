#include "collections/content_key.hpp"

#include <gtest/gtest.h>

#include "game/encoding.hpp"
#include "game/node_ops.hpp"
#include "pgn/reader.hpp"
#include "pgn/writer.hpp"

namespace qm::collections {
namespace {

Game read(const std::string& pgn) {
  auto r = read_pgn_game(pgn);
  EXPECT_TRUE(r) << pgn;
  return r->game;
}

// Every game is stored with its key: a key that came out differently for the same game would stop
// finding duplicates among the games already held. The values were worked out once with sha256sum
// over the bytes of each game's tree.
TEST(ContentKey, StaysTheKeyGamesAlreadyHeldWereStoredWith) {
  const struct {
    const char* pgn;
    const char* key;
  } cases[] = {
      {"[White \"A\"]\n\n1. e4 {x} e5 (1... c5 2. Nf3) 2. Nf3 $1 { [%clk 0:01:00] } *\n",
       "43f529a447e9872d632f09e078f98c2cdbace10aded825ec402f0f71df032211"},
      {"[FEN \"8/8/8/4k3/8/8/4P3/4K3 w - - 0 1\"]\n[SetUp \"1\"]\n\n1. e4+ Kd6 *\n",
       "21e16de0a70c257c270f836f5a1c1d84f4aecae9dc86432f6a67f38a3ad56abd"},
  };
  for (const auto& c : cases) EXPECT_EQ(content_key(read(c.pgn)), c.key) << c.pgn;
}

TEST(ContentKey, NodeIdsLeftByEditsDoNotChangeTheKeyButMovesAndCommentsDo) {
  Game edited = read("1. e4 e5 2. Nf3 *\n");
  // A side line added after the main line: its node gets the highest id, out of reading order.
  NodeId next = 100;
  // 1... c5 beside 1... e5.
  ASSERT_TRUE(std::holds_alternative<AddMoveResult>(add_move(edited, edited.nodes[0].id, {"c7", "c5", {}}, false, false, [&] { return ++next; })));
  const Game reread = read(write_pgn(edited));
  EXPECT_NE(encode_game(edited), encode_game(reread));
  EXPECT_EQ(content_key(edited), content_key(reread));

  Game commented = reread;
  commented.nodes[0].commentAfter = "best by test";
  EXPECT_NE(content_key(commented), content_key(reread));
}

}  // namespace
}  // namespace qm::collections
