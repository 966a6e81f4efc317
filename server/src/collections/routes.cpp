/*
 * Registers every group of collection routes on the app's router by calling each group's registrar
 * in turn.
 */
#include "collections/routes.hpp"

namespace qm::collections {

void add_routes(app::App& app) {
  add_collection_routes(app);
  add_access_routes(app);
  add_tag_routes(app);
  add_game_routes(app);
  add_bulk_routes(app);
  add_export_route(app);
  add_eco_route(app);
  add_duplicates_route(app);
  add_split_routes(app);
}

}  // namespace qm::collections
