#pragma once
// Which games of a collection reach a repertoire within a number of moves, found through the
// collection's position index rather than its rows: the repertoire's positions are walked from
// the start, level by level, carrying along the games still inside.
#include <cstdint>
#include <vector>

#include "positions/collection_index.hpp"
#include "repertoire/repertoire_positions.hpp"

namespace qm::repertoire {

// The same answer as Walk::reaches for every live game from the standard start, ids ascending.
std::vector<std::int64_t> games_reaching(const positions::CollectionIndex& index, const RepertoirePositions& rep, int moves);

}  // namespace qm::repertoire
