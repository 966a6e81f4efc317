#pragma once
// An import's repertoire check: after its games are stored, they are checked against the
// importing user's repertoires in batches, each committed with the tasks it made and the cursor,
// so a stopped server goes on where it left off and makes nothing twice. The import's log stays
// "running" until the check ends.
#include <atomic>
#include <cstdint>

#include "db/pg.hpp"

namespace qm::repertoire {

// Runs the check if the import has one due; returns early, leaving it due, when `stop` is set.
void run_import_check(db::Connection& c, std::int64_t import_id, const std::atomic<bool>& stop);

}  // namespace qm::repertoire
