#pragma once
#include "app/app.hpp"

namespace qm::engines {

// GET /engine/status: the engines this server runs for the caller over its engine socket.
void add_routes(app::App& app);

}  // namespace qm::engines
