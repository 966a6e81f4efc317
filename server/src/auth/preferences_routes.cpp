// The user's preference record, stored whole as the client sends it.
#include "auth/routes.hpp"
#include "auth/session.hpp"

namespace qm::auth {

namespace {
constexpr size_t PreferencesLimit = 256 * 1024;
}

void add_preferences_routes(app::App& app) {
  app.router.add("GET", "/api/auth/preferences", [&app](http::Request& req) {
    std::string stored = app.db.transaction([&](db::Connection& c) {
      User u = authenticate(app, c, req);
      return c.exec("SELECT preferences::text FROM users WHERE id = $1", {std::to_string(u.id)}).text(0, 0);
    });
    http::Response r;
    r.body = stored;
    return r;
  });

  app.router.add("PATCH", "/api/auth/preferences", [&app](http::Request& req) {
    http::Json body = req.json();
    std::string text = body.dump();
    if (text.size() > PreferencesLimit) http::fail(413, "payload_too_large", "The preferences are too large.");
    app.db.transaction([&](db::Connection& c) {
      User u = authenticate(app, c, req);
      c.exec("UPDATE users SET preferences = $2::jsonb WHERE id = $1", {std::to_string(u.id), text});
    });
    return http::Response::json(body);
  });
}

}  // namespace qm::auth
