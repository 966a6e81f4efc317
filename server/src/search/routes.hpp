#pragma once
#include "app/app.hpp"

namespace qm::search {

// GET /search/games: games of every collection the caller reads, by player, opponent, colour,
// result, years, tournament, ECO and annotation.
void add_routes(app::App& app);

}  // namespace qm::search
