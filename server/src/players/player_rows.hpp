#pragma once
// The players of a scope's position indexes: every name made one by the name rule, with its
// spellings, games, results, top rating, dates, engine flag and FIDE id. A game stored in two
// collections counts once.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "positions/collection_index.hpp"

namespace qm::players {

struct PlayerRow {
  std::string key;   // the rule's "surname,given"
  std::string name;  // the most used spelling
  std::vector<std::pair<std::string, int>> spellings;  // with their games, most first
  int games = 0, wins = 0, draws = 0, losses = 0;
  int maxElo = 0;
  std::uint32_t firstDate = 0, lastDate = 0;  // packed, 0 when no game has a date
  bool engine = false;
  std::uint32_t fideId = 0;
};

// By games, most first, then by name.
std::vector<PlayerRow> player_rows(const std::vector<const positions::CollectionIndex*>& indexes);

// Every game of the indexes that an earlier index does not also hold, as marks by ordinal.
std::vector<std::vector<bool>> first_copies(const std::vector<const positions::CollectionIndex*>& indexes);

}  // namespace qm::players
