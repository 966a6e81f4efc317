#include "auth/session.hpp"
#include "engines/routes.hpp"

namespace qm::engines {

void add_routes(app::App& app) {
  app.router.add("GET", "/api/engine/status", [&app](http::Request& req) {
    app.db.read([&](db::Connection& c) { auth::authenticate(app, c, req); });
    return http::Response::json(
        {{"remote", false}, {"engines", http::Json::array()}, {"local", http::Json::array()}, {"external", http::Json::array()}});
  });
}

}  // namespace qm::engines
