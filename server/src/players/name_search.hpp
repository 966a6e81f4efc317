#pragma once
// What a search in the player lists finds: each query word begins a word of one of the player's
// spellings; a query of digits finds FIDE ids starting with them.
#include <string_view>

#include "players/player_rows.hpp"

namespace qm::players {

bool row_matches(const PlayerRow& row, std::string_view query);

}  // namespace qm::players
