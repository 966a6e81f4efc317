// Sharing a collection: who has which role. The owner is always an admin and cannot be removed.
#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/routes.hpp"
#include "http/fields.hpp"

namespace qm::collections {

namespace {

// Reads row 0 without a check. It runs only after require_role has found the caller's access row
// for this collection.
std::int64_t owner_of(db::Connection& c, std::int64_t collection_id) {
  return c.exec("SELECT owner_id FROM collections WHERE id = $1", {std::to_string(collection_id)}).int64(0, 0);
}

}  // namespace

void add_access_routes(app::App& app) {
  app.router.add("GET", "/api/collections/{id}/access", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      require_role(c, auth::authenticate(app, c, req).id, id, Role::Admin);
      // The last column marks the owner. Ordering by it DESC lists the owner first, then everyone
      // else by lower-case user name.
      auto r = c.exec("SELECT u.id, u.username, u.email, a.role, u.id = c.owner_id FROM collection_access a "
                      "JOIN users u ON u.id = a.user_id JOIN collections c ON c.id = a.collection_id "
                      "WHERE a.collection_id = $1 ORDER BY u.id = c.owner_id DESC, lower(u.username)",
                      {std::to_string(id)});
      http::Json out = http::Json::array();
      for (int i = 0; i < r.rows(); ++i) {
        auto email = r.opt_text(i, 2);
        // userId is sent as text, and a missing e-mail as JSON null.
        out.push_back({{"userId", r.text(i, 0)}, {"username", r.text(i, 1)}, {"email", email ? http::Json(*email) : http::Json()},
                       {"role", r.text(i, 3)}, {"isOwner", r.boolean(i, 4)}});
      }
      return out;
    }));
  });

  app.router.add("POST", "/api/collections/{id}/access", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    http::Json body = req.json();
    std::string username = http::string_or_empty(body, "username", 320);
    // The role defaults to reader. Both checks run before the transaction, so a bad body gets 400
    // before the token is looked at.
    std::string role = http::opt_string(body, "role", 20).value_or("reader");
    if (username.empty()) http::fail(400, "missing_username", "Enter the user name of the person to share with.");
    if (!parse_role(role)) http::fail(400, "invalid_role", "The role must be reader, editor or admin.");
    app.db.transaction([&](db::Connection& c) {
      require_role(c, auth::authenticate(app, c, req).id, id, Role::Admin);
      auto who = c.exec("SELECT id FROM users WHERE lower(username) = lower($1)", {username});
      if (!who.rows()) http::fail(404, "user_not_found", "There is no user called " + username + ".");
      // Refusing the owner keeps the owner's admin row from being downgraded through this route.
      if (who.int64(0, 0) == owner_of(c, id)) http::fail(400, "owner_role", "The owner is always an admin of the collection.");
      // The upsert lets a second share with the same user change the role instead of adding
      // another row.
      c.exec("INSERT INTO collection_access (collection_id, user_id, role) VALUES ($1, $2, $3) "
             "ON CONFLICT (collection_id, user_id) DO UPDATE SET role = EXCLUDED.role",
             {std::to_string(id), who.text(0, 0), role});
    });
    return http::Response::json({{"ok", true}});
  });

  app.router.add("DELETE", "/api/collections/{id}/access/{userId}", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    std::int64_t user_id = path_id(req.params["userId"]);
    app.db.transaction([&](db::Connection& c) {
      require_role(c, auth::authenticate(app, c, req).id, id, Role::Admin);
      if (user_id == owner_of(c, id)) http::fail(400, "owner_role", "The owner is always an admin of the collection.");
      // Removing someone who has no access deletes nothing and still answers 204.
      c.exec("DELETE FROM collection_access WHERE collection_id = $1 AND user_id = $2", {std::to_string(id), std::to_string(user_id)});
    });
    return http::Response::no_content();
  });
}

}  // namespace qm::collections
