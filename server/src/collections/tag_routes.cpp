// Each user's own tags: collection tags (and the tags a collection carries for that user), and move tags.
#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/game_rows.hpp"
#include "collections/routes.hpp"
#include "collections/tag_rules.hpp"
#include "http/fields.hpp"

namespace qm::collections {

namespace {

// One kind of per-user tag table, exposed under `path` through the four routes that add_tag_kind
// registers.
struct TagKind {
  std::string path;   // "/api/collection-tags"
  std::string table;  // "collection_tags"
  std::string usage;  // SQL counting the uses of tag `t`; NULL when they are not counted
};

// The byte cap of four times the character limit allows 60 characters of up to four UTF-8 bytes
// each; valid_tag_name then counts characters. An absent name gives nullopt, and each caller
// decides whether that is allowed.
std::optional<std::string> opt_name(const http::Json& body) {
  auto name = http::opt_string(body, "name", 4 * TagNameLimit);
  if (name && !valid_tag_name(*name)) http::fail(400, "invalid_name", "A tag name has 1 to 60 characters.");
  return name;
}

// Capped at 20 bytes, then checked against the "#rrggbb" form.
std::optional<std::string> opt_color(const http::Json& body) {
  auto color = http::opt_string(body, "color", 20);
  if (color && !valid_tag_color(*color)) http::fail(400, "invalid_color", "A tag colour looks like #3b82f6.");
  return color;
}

// Used when the database reports a unique violation on insert or rename.
[[noreturn]] void name_exists() { http::fail(409, "name_exists", "You already have a tag with this name."); }

// Column 3 is the kind's usage expression; usageCount is added only when it is not NULL.
http::Json tag_json(const db::Result& r, int i) {
  http::Json tag = {{"id", r.text(i, 0)}, {"name", r.text(i, 1)}, {"color", r.text(i, 2)}};
  if (!r.null(i, 3)) tag["usageCount"] = r.int64(i, 3);
  return tag;
}

void add_tag_kind(app::App& app, const TagKind& kind) {
  // Built once per kind and captured by value, because `kind` is a temporary at the call site.
  std::string select = "SELECT t.id, t.name, t.color, " + kind.usage + " FROM " + kind.table + " t";

  app.router.add("GET", kind.path, [&app, select](http::Request& req) {
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      auto r = c.exec(select + " WHERE t.user_id = $1 ORDER BY lower(t.name)", {std::to_string(auth::authenticate(app, c, req).id)});
      http::Json out = http::Json::array();
      for (int i = 0; i < r.rows(); ++i) out.push_back(tag_json(r, i));
      return out;
    }));
  });

  // The body is validated before the transaction opens, and the name is required here. The new tag
  // is read back through `select` so the 201 answer has the same shape as the list.
  app.router.add("POST", kind.path, [&app, kind, select](http::Request& req) {
    http::Json body = req.json();
    auto name = opt_name(body);
    if (!name) http::fail(400, "invalid_name", "A tag name has 1 to 60 characters.");
    std::string color = opt_color(body).value_or(DefaultTagColor);
    try {
      return http::Response::json(app.db.transaction([&](db::Connection& c) {
        auto id = c.exec("INSERT INTO " + kind.table + " (user_id, name, color) VALUES ($1, $2, $3) RETURNING id",
                         {std::to_string(auth::authenticate(app, c, req).id), *name, color});
        return tag_json(c.exec(select + " WHERE t.id = $1", {id.text(0, 0)}), 0);
      }), 201);
    } catch (const db::PgError& e) {
      if (e.unique_violation()) name_exists();
      throw;
    }
  });

  // coalesce keeps each field the body leaves out, so an empty body still answers ok for an
  // existing tag. The user_id condition makes another user's tag answer 404, like a missing one.
  app.router.add("PATCH", kind.path + "/{id}", [&app, kind](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    http::Json body = req.json();
    auto name = opt_name(body);
    auto color = opt_color(body);
    try {
      app.db.transaction([&](db::Connection& c) {
        auto r = c.exec("UPDATE " + kind.table + " SET name = coalesce($3, name), color = coalesce($4, color) WHERE id = $1 AND user_id = $2",
                        {std::to_string(id), std::to_string(auth::authenticate(app, c, req).id), name, color});
        if (!r.affected()) http::fail(404, "not_found", "The tag does not exist.");
      });
    } catch (const db::PgError& e) {
      if (e.unique_violation()) name_exists();
      throw;
    }
    return http::Response::json({{"ok", true}});
  });

  // Answers 204 on success and 404 when the caller owns no tag with that id.
  app.router.add("DELETE", kind.path + "/{id}", [&app, kind](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    app.db.transaction([&](db::Connection& c) {
      auto r = c.exec("DELETE FROM " + kind.table + " WHERE id = $1 AND user_id = $2", {std::to_string(id), std::to_string(auth::authenticate(app, c, req).id)});
      if (!r.affected()) http::fail(404, "not_found", "The tag does not exist.");
    });
    return http::Response::no_content();
  });
}

}  // namespace

void add_tag_routes(app::App& app) {
  // Counts how many collections carry the tag, across all of them.
  add_tag_kind(app, {"/api/collection-tags", "collection_tags", "(SELECT count(*) FROM collection_tag_links l WHERE l.tag_id = t.id)"});
  // Tagged moves of live games, wherever they are: games.move_tags names each once per move.
  add_tag_kind(app, {"/api/tags", "move_tags",
                     "(SELECT count(*) FROM games g, unnest(g.move_tags) m WHERE g.move_tags @> ARRAY[t.id] AND "
                     "g.move_tags <> '{}' AND g.deleted_at IS NULL AND m = t.id)"});

  // The whole set of the caller's tags on a collection.
  app.router.add("PUT", "/api/collections/{id}/tags", [&app](http::Request& req) {
    // An id may be a digit string or a non-negative JSON integer; any other entry, such as -3 or
    // true, answers 400. An empty list is allowed and removes all of the caller's tags from the
    // collection.
    std::int64_t id = path_id(req.params["id"]);
    http::Json body = req.json();
    http::Json ids = body.value("tagIds", http::Json());
    if (!ids.is_array()) http::fail(400, "bad_request", "'tagIds' must be a list of tag ids.");
    std::vector<std::int64_t> tag_ids;
    for (const auto& t : ids) {
      auto parsed = t.is_string() ? parse_id(t.get<std::string>()) : t.is_number_unsigned() ? std::optional(t.get<std::int64_t>()) : std::nullopt;
      if (!parsed) http::fail(400, "bad_request", "'tagIds' must be a list of tag ids.");
      tag_ids.push_back(*parsed);
    }
    app.db.transaction([&](db::Connection& c) {
      auth::User u = auth::authenticate(app, c, req);
      // Tags are the user's own, like the star and the zone: reading is enough.
      require_role(c, u.id, id, Role::Reader);
      std::string user = std::to_string(u.id), collection = std::to_string(id), wanted = id_array(tag_ids);
      // Compares distinct counts, so a duplicate like [3,3] passes, and an empty list passes as 0
      // = 0. Any id the caller does not own makes the counts differ.
      auto own = c.exec("SELECT count(DISTINCT id) = cardinality(ARRAY(SELECT DISTINCT unnest($2::bigint[]))) FROM collection_tags "
                        "WHERE user_id = $1 AND id = ANY($2::bigint[])",
                        {user, wanted});
      if (!own.boolean(0, 0)) http::fail(400, "unknown_tag", "Only your own collection tags can be put on a collection.");
      // Removes only links of the caller's own tags; other users' tags on the collection stay.
      c.exec("DELETE FROM collection_tag_links l USING collection_tags t WHERE l.tag_id = t.id AND t.user_id = $1 AND l.collection_id = $2",
             {user, collection});
      // DISTINCT keeps a repeated id from being inserted twice.
      c.exec("INSERT INTO collection_tag_links (tag_id, collection_id) SELECT DISTINCT unnest($2::bigint[]), $1::bigint", {collection, wanted});
    });
    return http::Response::json({{"ok", true}});
  });
}

}  // namespace qm::collections
