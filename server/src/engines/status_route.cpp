/*
 * Serves GET /api/engine/status, giving the ids of the server-run engines, the caller's linked
 * engines and, on a desktop, the host name. Registering it also registers the installed-engine
 * routes.
 */
#include <unistd.h>

#include "auth/session.hpp"
#include "engines/engine_catalogue.hpp"
#include "engines/routes.hpp"

namespace qm::engines {

namespace {

std::string host_name() {
  char name[256] = {};
  // The buffer starts zeroed and gethostname gets one byte less than its size, so a truncated name
  // still ends in a zero.
  gethostname(name, sizeof name - 1);
  return name;
}

}  // namespace

void add_routes(app::App& app) {
  app.router.add("GET", "/api/engine/status", [&app](http::Request& req) {
    const std::int64_t user = app.db.read([&](db::Connection& c) { return auth::authenticate(app, c, req).id; });
    http::Json ids = http::Json::array();
    for (const ServerEngine& e : server_engines(app.settings, app.role)) ids.push_back(e.id);
    http::Json status{{"remote", !ids.empty()}, {"engines", ids}, {"local", local_engine_status(app, user)}, {"external", http::Json::array()}};
    if (app.role == app::Role::Local) status["host"] = host_name();
    return http::Response::json(status);
  });
  add_installed_routes(app);
}

}  // namespace qm::engines
