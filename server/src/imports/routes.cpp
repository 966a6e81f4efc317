/*
 * Registers the import, import-one and open-file routes on the app, in that order.
 */
#include "imports/routes.hpp"

namespace qm::imports {

void add_routes(app::App& app) {
  add_import_routes(app);
  add_import_one_route(app);
  add_open_file_route(app);
}

}  // namespace qm::imports
