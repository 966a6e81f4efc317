#pragma once
// What the game list reads from a tree without decoding it: kept in columns beside the tree.
#include "game/game.hpp"

namespace qm::games {

struct TreeFacts {
  int plyCount = 0;          // main-line moves
  int variantMoveCount = 0;  // moves off the main line
  bool hasComments = false;  // the starting comment counts
  bool operator==(const TreeFacts&) const = default;
};

TreeFacts tree_facts(const Game& game);

}  // namespace qm::games
