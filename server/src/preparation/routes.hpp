#pragma once
#include "app/app.hpp"

namespace qm::preparation {

// /preparation/players, /summary, /coverage, /games and POST /players/merge-names.
void add_routes(app::App& app);

}  // namespace qm::preparation
