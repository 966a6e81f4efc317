/*
 * Builds the whole API by calling every area's route registration on one App. It also answers,
 * from the method and path alone, whether a request may carry a large body and whether that body
 * goes to a file.
 */
#include "app/routes.hpp"

#include "auth/routes.hpp"
#include "collections/routes.hpp"
#include "engines/routes.hpp"
#include "games/routes.hpp"
#include "imports/routes.hpp"
#include "players/routes.hpp"
#include "positions/routes.hpp"
#include "preparation/routes.hpp"
#include "repertoire/routes.hpp"
#include "search/routes.hpp"
#include "training/routes.hpp"

namespace qm::app {

// Each add_* call registers its handlers on app.router; the order here is the registration order.
void add_routes(App& app) {
  add_health_routes(app);
  auth::add_login_routes(app);
  auth::add_account_routes(app);
  auth::add_recovery_routes(app);
  auth::add_desktop_link_routes(app);
  auth::add_preferences_routes(app);
  collections::add_routes(app);
  games::add_routes(app);
  imports::add_routes(app);
  positions::add_routes(app);
  preparation::add_routes(app);
  players::add_routes(app);
  players::add_record_routes(app);
  search::add_routes(app);
  engines::add_routes(app);
  training::add_routes(app);
  repertoire::add_routes(app);
}

// True only for POST paths like "/api/collections/12/import"; "GET /api/collections/12/import" or
// "POST /api/collections/12" give false.
bool is_file_upload(const std::string& method, const std::string& path) {
  return method == "POST" && path.starts_with("/api/collections/") && path.ends_with("/import");
}

bool is_upload(const std::string& method, const std::string& path) {
  // A shared game carries its board picture (up to 2 MB of JPEG); its handler caps the body.
  const bool game_share = method == "POST" && path.starts_with("/api/games/") && path.ends_with("/share");
  // File uploads are a subset of uploads, so anything is_file_upload accepts is also accepted
  // here.
  return game_share || is_file_upload(method, path);
}

}  // namespace qm::app
