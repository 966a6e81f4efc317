/*
 * Registers every group of game routes on the app's router, one call per group, in a fixed order.
 */
#include "games/routes.hpp"

#include "games/versions.hpp"

namespace qm::games {

void add_routes(app::App& app) {
  add_tree_route(app);
  add_read_routes(app);
  add_node_routes(app);
  add_pgn_routes(app);
  add_share_routes(app);
  add_self_review_routes(app);
  add_whole_game_routes(app);
  add_tournament_route(app);
  add_save_routes(app);
  add_version_routes(app);
}

}  // namespace qm::games
