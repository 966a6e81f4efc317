#pragma once
#include "app/app.hpp"

namespace qm::players {

// /players/index (with duplicates, status, rebuild, merge), /players/head-to-head, /players/card.
void add_routes(app::App& app);
// Player records: /players/{id} with its games, aliases and merge, search, followed, FIDE history.
// After the fixed paths above, which {id} would otherwise take.
void add_record_routes(app::App& app);

}  // namespace qm::players
