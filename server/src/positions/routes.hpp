#pragma once
#include "app/app.hpp"

namespace qm::positions {

// What was played from a position and which games reached it, over a scope; the repertoires
// holding a position; rebuilding a collection's index.
void add_routes(app::App& app);

}  // namespace qm::positions
