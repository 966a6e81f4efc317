#pragma once
// Loading FIDE's monthly list into the player records, each load adding that month's points to
// the rating history. The list is fetched from a base address (setting QM_FIDE_URL).
#include <string>

#include "db/pg.hpp"
#include "players/fide_list.hpp"

namespace qm::players {

// The list's bytes; 502 when the service does not give them.
std::string fetch_fide_list(const std::string& base_url);

// Upserts the records by FIDE id and stores the month's ratings; returns how many players.
int store_fide_list(db::Connection& c, const std::vector<FidePlayer>& players, const std::string& month);

}  // namespace qm::players
