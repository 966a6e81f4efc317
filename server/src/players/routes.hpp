#pragma once
#include "app/app.hpp"

namespace qm::players {

// /players/index (with duplicates, status, rebuild, merge), /players/head-to-head, /players/card.
void add_routes(app::App& app);

}  // namespace qm::players
