#pragma once
// The game list's "Match repertoire" filter.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/app.hpp"

namespace qm::repertoire {

// The collection's live games reaching the user's repertoire within `depth` moves (none: the
// user's preference), ids ascending. Kept while neither collection changes: later pages and
// other sorts ask again at once.
std::vector<std::int64_t> games_matching(app::App& app, db::Connection& c, std::int64_t user, std::int64_t collection, std::int64_t repertoire,
                                         std::optional<int> depth);

}  // namespace qm::repertoire
