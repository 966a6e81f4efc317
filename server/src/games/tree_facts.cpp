#include "games/tree_facts.hpp"

namespace qm::games {

TreeFacts tree_facts(const Game& game) {
  TreeFacts facts;
  facts.hasComments = game.header.startingComment.has_value();
  for (const MoveNode& n : game.nodes) {
    ++(n.isMainLine ? facts.plyCount : facts.variantMoveCount);
    facts.hasComments |= n.commentBefore.has_value() || n.commentAfter.has_value();
  }
  return facts;
}

}  // namespace qm::games
