#pragma once
#include "app/app.hpp"

namespace qm::engines {

// GET /engine/status: the engines this server runs for the caller. None yet: the browser's own
// engine is the client's.
void add_routes(app::App& app);

}  // namespace qm::engines
