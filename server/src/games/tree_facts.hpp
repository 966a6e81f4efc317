#pragma once
// What the game list reads from a tree without decoding it: kept in columns beside the tree.
#include <cstdint>

#include "game/game.hpp"

namespace qm::games {

struct TreeFacts {
  int plyCount = 0;          // main-line moves
  int variantMoveCount = 0;  // moves off the main line
  bool hasComments = false;  // the starting comment counts
  // Starting position and main-line moves hashed: equal for games that play the same moves.
  std::int64_t mainLineKey = 0;
  bool operator==(const TreeFacts&) const = default;
};

TreeFacts tree_facts(const Game& game);

}  // namespace qm::games
