/*
 * Declares add_routes and the group registrars it calls; add_version_routes is declared in
 * versions.hpp instead.
 */
#pragma once
#include "app/app.hpp"

namespace qm::games {

void add_routes(app::App& app);

void add_tree_route(app::App& app);
void add_read_routes(app::App& app);
void add_node_routes(app::App& app);
void add_pgn_routes(app::App& app);
void add_share_routes(app::App& app);
void add_self_review_routes(app::App& app);
void add_whole_game_routes(app::App& app);
void add_tournament_route(app::App& app);
void add_save_routes(app::App& app);

}  // namespace qm::games
