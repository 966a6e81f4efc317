#pragma once
#include "app/app.hpp"

namespace qm::engines {

// GET /engine/status: the engines this server runs for the caller over its engine socket; and the
// engines installed on the desktop's computer that its users link (/engines).
void add_routes(app::App& app);
void add_installed_routes(app::App& app);

// The caller's linked engines as the status lists them; none on a cloud server.
http::Json local_engine_status(app::App& app, std::int64_t user);

}  // namespace qm::engines
