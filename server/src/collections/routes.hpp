/*
 * Declares the entry point for all collection routes and the per-group registrars it calls, each
 * defined in its own source file.
 */
#pragma once
#include "app/app.hpp"

namespace qm::collections {

// The only registrar the rest of the server needs to call.
void add_routes(app::App& app);

void add_collection_routes(app::App& app);
void add_access_routes(app::App& app);
void add_tag_routes(app::App& app);
void add_game_routes(app::App& app);
void add_bulk_routes(app::App& app);
void add_export_route(app::App& app);
void add_eco_route(app::App& app);
void add_duplicates_route(app::App& app);
void add_split_routes(app::App& app);

}  // namespace qm::collections
