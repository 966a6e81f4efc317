/*
 * Route registration for imports: add_routes calls the other three.
 */
#pragma once
#include "app/app.hpp"

namespace qm::imports {

void add_routes(app::App& app);

void add_import_routes(app::App& app);
void add_import_one_route(app::App& app);
void add_open_file_route(app::App& app);

}  // namespace qm::imports
