// The user's preference record, stored whole as the client sends it, its training goals normalised.
#include "auth/routes.hpp"
#include "auth/session.hpp"
#include "training/goal_store.hpp"

namespace qm::auth {

namespace {
// A 256 KiB cap on the serialised JSON of a PATCH body.
constexpr size_t PreferencesLimit = 256 * 1024;
}

void add_preferences_routes(app::App& app) {
  app.router.add("GET", "/api/auth/preferences", [&app](http::Request& req) {
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      User u = authenticate(app, c, req);
      // The stored jsonb comes back as text and is parsed again. settle_read_goals then sees it
      // before it is returned, all in the same transaction as the sign-in check.
      http::Json stored = http::Json::parse(c.exec("SELECT preferences::text FROM users WHERE id = $1", {std::to_string(u.id)}).text(0, 0));
      training::settle_read_goals(c, u.id, stored);
      return stored;
    }));
  });

  app.router.add("PATCH", "/api/auth/preferences", [&app](http::Request& req) {
    http::Json body = req.json();
    // The size is measured on the re-serialised JSON, not on the bytes received.
    if (body.dump().size() > PreferencesLimit) http::fail(413, "payload_too_large", "The preferences are too large.");
    app.db.transaction([&](db::Connection& c) {
      User u = authenticate(app, c, req);
      // This runs before the UPDATE in the same transaction, so if it throws, the stored
      // preferences stay as they were.
      training::normalize_stored_goals(c, u.id, body, u.id, "self");
      c.exec("UPDATE users SET preferences = $2::jsonb WHERE id = $1", {std::to_string(u.id), body.dump()});
    });
    return http::Response::json(body);
  });
}

}  // namespace qm::auth
