#pragma once
// Player rows kept for the state of the indexes they came from: lists are asked for page after
// page, and the rows change only when a collection does.
#include <chrono>
#include <memory>
#include <vector>

#include "players/player_rows.hpp"

namespace qm::players {

struct PlayerList {
  std::vector<PlayerRow> rows;
  std::chrono::system_clock::time_point builtAt;
  int appearances = 0;  // games summed over the rows
};

std::shared_ptr<const PlayerList> rows_of(const std::vector<const positions::CollectionIndex*>& indexes);

}  // namespace qm::players
