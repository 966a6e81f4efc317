#pragma once
// Players that may be one under two names ("Carlsen, M." and "Carlsen, Magnus"): grouped by the
// name rule's duplicate keys, for merging by hand.
#include <string>
#include <vector>

#include "players/player_rows.hpp"

namespace qm::players {

struct DuplicateGroup {
  std::string key;
  std::vector<const PlayerRow*> rows;  // most games first
};

// Rows with at least `min_games` games; groups of two rows or more, those with most games first.
std::vector<DuplicateGroup> duplicate_groups(const std::vector<PlayerRow>& rows, int min_games);

}  // namespace qm::players
