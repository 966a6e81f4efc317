#include "games/tree_facts.hpp"

#include "chess/fen_text.hpp"
#include "chess/position.hpp"

namespace qm::games {

namespace {

// FNV-1a, 64 bits.
struct Hash {
  std::uint64_t value = 14695981039346656037ull;
  void add(std::string_view text) {
    for (unsigned char c : text) value = (value ^ c) * 1099511628211ull;
    value = (value ^ 0xFF) * 1099511628211ull;  // ends each part, so "e2e4 e7" and "e2e4e7" differ
  }
};

}  // namespace

TreeFacts tree_facts(const Game& game) {
  TreeFacts facts;
  facts.hasComments = game.header.startingComment.has_value();
  Hash main_line;
  // A game that names the standard start in its header starts where one without a header does.
  main_line.add(position_key(game.header.startingFen.value_or(std::string(Position::StartFen))));
  // Parents come before children, so the main line's moves come in playing order.
  for (const MoveNode& n : game.nodes) {
    ++(n.isMainLine ? facts.plyCount : facts.variantMoveCount);
    if (n.isMainLine) main_line.add(n.moveUci);
    facts.hasComments |= n.commentBefore.has_value() || n.commentAfter.has_value();
  }
  facts.mainLineKey = static_cast<std::int64_t>(main_line.value);
  return facts;
}

}  // namespace qm::games
