#pragma once
// Work on one game by the signed-in caller, in one transaction.
#include <cstdint>

#include "app/app.hpp"
#include "auth/session.hpp"
#include "collections/access.hpp"

namespace qm::games {

// Runs `work(connection, game id, user id)` once the caller holds `needed` on the game of the
// path's {id} (404 for strangers and unknown games, 403 for a weaker role).
template <class F>
auto with_game_role(app::App& app, http::Request& req, collections::Role needed, F&& work) {
  const std::int64_t id = collections::path_id(req.params["id"]);
  return app.db.transaction([&](db::Connection& c) {
    const std::int64_t user = auth::authenticate(app, c, req).id;
    collections::require_game_role(c, user, id, needed);
    return work(c, id, user);
  });
}

}  // namespace qm::games
