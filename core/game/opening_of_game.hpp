#pragma once
// A game's opening: the deepest position of its main line that has a name. Transpositions count,
// since positions are matched, not move orders.

#include <optional>
#include <string_view>

#include "chess/eco_positions.hpp"

namespace qm {

// From the game's encoded tree. Nothing when no main-line position has a name or the bytes are
// damaged; callers skip games set up from a position.
std::optional<EcoOpening> opening_of_game(std::string_view encoded_tree);

}  // namespace qm
