// Acting on many games at once: a whole collection (transfer) or a selection (bulk-*).
// Each request is one transaction, so it happens entirely or not at all.
#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/collection_rows.hpp"
#include "collections/game_rows.hpp"
#include "collections/routes.hpp"
#include "collections/uses.hpp"
#include "http/fields.hpp"

namespace qm::collections {

namespace {

// The destination of a bulk action. created is true when this request made the collection, and
// reference is true when the collection has the reference use.
struct Target {
  std::int64_t id = 0;
  std::string name;
  bool created = false;
  bool reference = false;
};

std::optional<std::int64_t> opt_collection_id(const http::Json& body, const char* field) {
  auto it = body.find(field);
  if (it == body.end() || it->is_null()) return std::nullopt;
  // Accepts either a string id checked by parse_id or a non-negative JSON integer. "42" and 42
  // both give 42, while "042", -1 and true give 400.
  auto id = it->is_string() ? parse_id(it->get<std::string>()) : it->is_number_unsigned() ? std::optional(it->get<std::int64_t>()) : std::nullopt;
  if (!id) http::fail(400, "bad_request", std::string("'") + field + "' must be a collection id.");
  return id;
}

// An existing collection the caller edits, other than the source.
Target existing_target(db::Connection& c, std::int64_t user_id, std::int64_t source, std::int64_t target) {
  // The same-collection test runs before the role check, so it answers 400 even without editor
  // rights on the target.
  if (target == source) http::fail(400, "same_collection", "The games are already in this collection.");
  require_role(c, user_id, target, Role::Editor);
  auto r = c.exec("SELECT name FROM collections WHERE id = $1", {std::to_string(target)});
  // Any existing target needs editor rights. Its reference flag is read from its defined uses.
  return {target, r.text(0, 0), false, has_use(defined_uses(c, target), "reference")};
}

// `targetId`, or `targetName` for a new collection, which only the source's admins may ask for.
Target bulk_target(db::Connection& c, std::int64_t user_id, std::int64_t source, Role source_role, const http::Json& body) {
  // targetId wins when both fields are present.
  if (auto id = opt_collection_id(body, "targetId")) return existing_target(c, user_id, source, *id);
  std::string name = http::string_or_empty(body, "targetName", 200);
  if (name.empty()) http::fail(400, "missing_target", "Choose a collection, or name a new one.");
  if (source_role < Role::Admin) http::fail(403, "forbidden", "Only the collection's admins can send games to a new collection.");
  // A new collection has an empty short name, description and uses, so it is never a reference.
  return {create_collection(c, user_id, {name, "", "", {}}), name, true, false};
}

http::Json target_json(const Target& t) {
  return {{"targetId", std::to_string(t.id)}, {"targetName", t.name}, {"created", t.created}, {"targetIsReference", t.reference}};
}

// The only header fields that bulk-update may set.
const std::vector<std::string> BulkUpdateFields = {"event", "site", "round", "gameDate"};

}  // namespace

void add_bulk_routes(app::App& app) {
  app.router.add("POST", "/api/collections/{id}/transfer", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    http::Json body = req.json();
    auto target = opt_collection_id(body, "targetId");
    std::string mode = http::string_or_empty(body, "mode", 10);
    if (!target) http::fail(400, "missing_target", "Choose the collection that receives the games.");
    // Both inputs are checked before the transaction opens.
    if (mode != "move" && mode != "copy") http::fail(400, "bad_request", "'mode' must be move or copy.");
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      std::int64_t user_id = auth::authenticate(app, c, req).id;
      // Moving needs editor on the source and copying needs only reader. The target needs editor
      // in both cases, through existing_target.
      require_role(c, user_id, id, mode == "move" ? Role::Editor : Role::Reader);
      Target t = existing_target(c, user_id, id, *target);
      std::string source = std::to_string(id), dest = std::to_string(t.id);
      // Deleted games move along (still deleted) but are not copied.
      int count = mode == "move" ? c.exec("UPDATE games SET collection_id = $2, updated_at = now() WHERE collection_id = $1", {source, dest}).affected()
                                 : copy_games(c, t.id, "g.collection_id = $1 AND g.deleted_at IS NULL", {source});
      // The result key names the action, as in {"moved": 12}.
      return http::Json{{mode == "move" ? "moved" : "copied", count}};
    }));
  });

  for (std::string mode : {"move", "copy"}) {
    // mode is captured by value because the loop variable is gone once registration ends. One
    // route is added per mode.
    app.router.add("POST", "/api/collections/{id}/bulk-" + mode, [&app, mode](http::Request& req) {
      std::int64_t id = path_id(req.params["id"]);
      http::Json body = req.json();
      auto ids = parse_game_ids(body);
      return http::Response::json(app.db.transaction([&](db::Connection& c) {
        std::int64_t user_id = auth::authenticate(app, c, req).id;
        Role role = require_role(c, user_id, id, mode == "move" ? Role::Editor : Role::Reader);
        Target t = bulk_target(c, user_id, id, role, body);
        // $1 is the source and $2 the id list; a move adds the target as $3. Because the query
        // filters by collection_id, ids from other collections are ignored and not counted.
        std::vector<db::Param> params{std::to_string(id), id_array(ids)};
        int count = 0;
        if (mode == "move") {
          params.push_back(std::to_string(t.id));
          count = c.exec("UPDATE games SET collection_id = $3, updated_at = now() WHERE collection_id = $1 AND id = ANY($2::bigint[])", params).affected();
        } else {
          // Deleted games are left out: their copies would come out live.
          count = copy_games(c, t.id, "g.collection_id = $1 AND g.id = ANY($2::bigint[]) AND g.deleted_at IS NULL", params);
        }
        http::Json out = target_json(t);
        // The response is the target description plus the count, as in {"targetId": "7", ...,
        // "copied": 3}.
        out[mode == "move" ? "moved" : "copied"] = count;
        return out;
      }));
    });
  }

  app.router.add("POST", "/api/collections/{id}/bulk-delete", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    auto ids = parse_game_ids(req.json());
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      require_role(c, auth::authenticate(app, c, req).id, id, Role::Editor);
      // This is a soft delete that sets deleted_at. Games already deleted are skipped, so the
      // count covers only games deleted by this request.
      auto r = c.exec("UPDATE games SET deleted_at = now() WHERE collection_id = $1 AND id = ANY($2::bigint[]) AND deleted_at IS NULL",
                      {std::to_string(id), id_array(ids)});
      return http::Json{{"deleted", r.affected()}};
    }));
  });

  // Tournament data of a selection; fields left blank stay as they are.
  app.router.add("POST", "/api/collections/{id}/bulk-update", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    http::Json body = req.json();
    auto ids = parse_game_ids(body);
    http::Json data = body.value("data", http::Json());
    // A missing "data" field becomes JSON null and is refused here.
    if (!data.is_object()) http::fail(400, "bad_request", "'data' must be an object.");
    http::Json change = http::Json::object();
    for (const auto& f : BulkUpdateFields) {
      auto v = http::opt_string(data, f.c_str(), 500);
      // Blank and missing fields are skipped, so {"event": "X", "site": ""} yields a change to
      // event only.
      if (v && !v->empty()) change[f] = *v;
    }
    if (change.empty()) http::fail(400, "nothing_to_change", "Fill in at least one of event, site, round or date.");
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      require_role(c, auth::authenticate(app, c, req).id, id, Role::Editor);
      // Ids outside this collection are dropped here, and "updated" is the number of ids found in
      // this collection.
      auto r = c.exec("SELECT id FROM games WHERE collection_id = $1 AND id = ANY($2::bigint[])", {std::to_string(id), id_array(ids)});
      std::vector<std::int64_t> own;
      for (int i = 0; i < r.rows(); ++i) own.push_back(r.int64(i, 0));
      update_headers(c, own, [&](GameFields& f) { apply_header_fields(change, f); });
      return http::Json{{"updated", own.size()}};
    }));
  });
}

}  // namespace qm::collections
