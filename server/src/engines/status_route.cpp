#include "auth/session.hpp"
#include "engines/engine_catalogue.hpp"
#include "engines/routes.hpp"

namespace qm::engines {

void add_routes(app::App& app) {
  app.router.add("GET", "/api/engine/status", [&app](http::Request& req) {
    app.db.read([&](db::Connection& c) { auth::authenticate(app, c, req); });
    http::Json ids = http::Json::array();
    for (const ServerEngine& e : server_engines(app.settings, app.role)) ids.push_back(e.id);
    return http::Response::json({{"remote", !ids.empty()}, {"engines", ids}, {"local", http::Json::array()}, {"external", http::Json::array()}});
  });
}

}  // namespace qm::engines
