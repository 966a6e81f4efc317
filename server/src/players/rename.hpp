#pragma once
// Renaming spellings of a player to one name in the games: every collection the caller may edit
// is changed, in the caller's transaction; collections they only read are counted and left alone.
#include <cstdint>
#include <string>
#include <vector>

#include "db/pg.hpp"

namespace qm::players {

struct Renamed {
  int gamesUpdated = 0;
  int collections = 0;         // that had games renamed
  int skippedCollections = 0;  // hold such games but are read-only to the caller
};

// `names`: the spellings as the games hold them; `target`: the name they all take.
Renamed rename_players(db::Connection& c, std::int64_t user, const std::vector<std::string>& names, const std::string& target);

}  // namespace qm::players
