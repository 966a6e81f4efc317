// The collection records: listing, creating, editing, deleting, and each user's own switches.
#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/collection_rows.hpp"
#include "collections/game_list_query.hpp"
#include "collections/record.hpp"
#include "collections/routes.hpp"
#include "collections/uses.hpp"
#include "http/fields.hpp"

namespace qm::collections {

namespace {

// Length limits passed to the field readers for the name, short name and description.
constexpr size_t NameLimit = 200, ShortNameLimit = 60, DescriptionLimit = 5000;

// Absent or null gives none, so a PATCH leaves the uses untouched. Any other value goes through
// parse_uses.
std::optional<std::vector<std::string>> opt_uses(const http::Json& body, const char* field) {
  auto it = body.find(field);
  if (it == body.end() || it->is_null()) return std::nullopt;
  return parse_uses(*it, field);
}

// "reference" feeds everybody's reference search, so only system administrators decide it.
void check_reference(const auth::User& u, const std::vector<std::string>& before, const std::vector<std::string>& after) {
  // Only a change in whether "reference" is present counts. Keeping it while changing other uses
  // passes for anyone with the needed role.
  if (has_use(before, "reference") != has_use(after, "reference") && !u.isSystemAdmin)
    http::fail(403, "reference_sysadmin_only", "Only a system administrator can set or clear the reference use.");
}

// One per-user setting; `value_sql` reads the value from $3.
void set_switch(db::Connection& c, std::int64_t collection_id, std::int64_t user_id, const std::string& column,
                const std::string& value_sql, const db::Param& value) {
  // column and value_sql are pasted into the SQL, so callers pass only fixed text from this file,
  // and the value is bound as $3. The upsert keeps one row per collection and user and changes
  // only the named column, so the other switches survive.
  c.exec("INSERT INTO collection_user_settings (collection_id, user_id, " + column + ") VALUES ($1, $2, " + value_sql +
             ") ON CONFLICT (collection_id, user_id) DO UPDATE SET " + column + " = EXCLUDED." + column,
         {std::to_string(collection_id), std::to_string(user_id), value});
}

std::vector<std::string> own_uses(db::Connection& c, std::int64_t collection_id, std::int64_t user_id) {
  // A NULL my_uses reads as "[]", and a missing row gives an empty list.
  auto r = c.exec("SELECT coalesce(array_to_json(my_uses)::text, '[]') FROM collection_user_settings WHERE collection_id = $1 AND user_id = $2",
                  {std::to_string(collection_id), std::to_string(user_id)});
  return r.rows() ? text_list(r.text(0, 0)) : std::vector<std::string>{};
}

std::optional<std::string> opt_name(const http::Json& body) {
  auto name = http::opt_string(body, "name", NameLimit);
  // A name that is present but empty is refused, while an absent name gives none, which PATCH
  // treats as "keep".
  if (name && name->empty()) http::fail(400, "missing_name", "Enter a name for the collection.");
  return name;
}

}  // namespace

void add_collection_routes(app::App& app) {
  app.router.add("GET", "/api/collections", [&app](http::Request& req) {
    // The list is whatever collections_json builds for the signed-in user.
    return http::Response::json(app.db.transaction([&](db::Connection& c) { return collections_json(c, auth::authenticate(app, c, req).id); }));
  });

  app.router.add("GET", "/api/collections/admin", [&app](http::Request& req) {
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      auth::User u = auth::authenticate(app, c, req);
      if (!u.isSystemAdmin) http::fail(403, "forbidden", "Only system administrators see every collection.");
      return all_collections_json(c, u.id);
    }));
  });

  app.router.add("POST", "/api/collections", [&app](http::Request& req) {
    http::Json body = req.json();
    NewCollection n;
    // Creating a collection requires a name. shortName, description and uses default to empty.
    n.name = opt_name(body).value_or("");
    if (n.name.empty()) http::fail(400, "missing_name", "Enter a name for the collection.");
    n.shortName = http::string_or_empty(body, "shortName", ShortNameLimit);
    n.description = http::string_or_empty(body, "description", DescriptionLimit);
    n.uses = opt_uses(body, "uses").value_or(std::vector<std::string>{});
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      auth::User u = auth::authenticate(app, c, req);
      // An empty "before" list means that any reference use on a new collection needs a system
      // administrator.
      check_reference(u, {}, n.uses);
      // The created collection is returned as the caller sees it, with status 201.
      return collection_json(c, u.id, create_collection(c, u.id, n));
    }), 201);
  });

  app.router.add("GET", "/api/collections/{id}", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    return http::Response::json(app.db.transaction([&](db::Connection& c) { return collection_json(c, auth::authenticate(app, c, req).id, id); }));
  });

  app.router.add("PATCH", "/api/collections/{id}", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    http::Json body = req.json();
    auto name = opt_name(body);
    auto short_name = http::opt_string(body, "shortName", ShortNameLimit);
    auto description = http::opt_string(body, "description", DescriptionLimit);
    auto duplicates = http::opt_bool(body, "allowExternalDuplicates");
    auto uses = opt_uses(body, "uses");
    auto model = http::opt_string(body, "modelDatabaseId", 20);
    auto starred = http::opt_bool(body, "isStarred");
    auto training = http::opt_bool(body, "isTrainingEnabled");
    // Fields of the collection itself need admin. Starring and training are the caller's own
    // switches and need only reader. For example, {"isStarred": true} works for a reader, but
    // adding "name" needs admin.
    bool edits_record = name || short_name || description || duplicates || uses || model;
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      auth::User u = auth::authenticate(app, c, req);
      require_role(c, u.id, id, edits_record ? Role::Admin : Role::Reader);
      // Checked against the stored uses before the UPDATE overwrites them.
      if (uses) check_reference(u, defined_uses(c, id), *uses);
      // An empty modelDatabaseId skips these checks and clears the link in the UPDATE below.
      if (model && !model->empty()) {
        auto model_id = parse_id(*model);
        // The model id must parse, differ from this collection and be visible to the caller
        // through some role.
        if (!model_id || *model_id == id || !role_on(c, u.id, *model_id))
          http::fail(400, "invalid_model", "The linked model-games collection must be another collection you can see.");
        if (!kind_of(defined_uses(c, *model_id)).model)
          http::fail(400, "invalid_model", "Only a model-games collection can be linked as model games.");
        // A model-games collection can be linked from only one other collection.
        if (c.exec("SELECT 1 FROM collections WHERE model_collection_id = $1 AND id <> $2", {std::to_string(*model_id), std::to_string(id)}).rows())
          http::fail(400, "invalid_model", "That model-games collection is already linked to another collection.");
      }
      // A NULL parameter keeps each column through coalesce or CASE. Uses arrive as a JSON list
      // that is turned into an array. $7 keeps the link when NULL, clears it when empty, and sets
      // it otherwise.
      c.exec("UPDATE collections SET name = coalesce($2, name), short_name = coalesce($3, short_name), "
             "description = coalesce($4, description), allow_external_duplicates = coalesce($5::boolean, allow_external_duplicates), "
             "uses = CASE WHEN $6::jsonb IS NULL THEN uses ELSE ARRAY(SELECT jsonb_array_elements_text($6::jsonb)) END, "
             "model_collection_id = CASE WHEN $7::text IS NULL THEN model_collection_id ELSE nullif($7, '')::bigint END WHERE id = $1",
             {std::to_string(id), name, short_name, description, duplicates ? db::Param(*duplicates ? "true" : "false") : std::nullopt,
              uses ? db::Param(json_list(*uses)) : std::nullopt, model});
      // The per-user switches are written after the record, in the same transaction.
      if (starred) set_switch(c, id, u.id, "is_starred", "$3::boolean", *starred ? "true" : "false");
      if (training) {
        // Enabling training is checked against the effective uses, which combine the defined uses
        // with the caller's own. Turning training off is always allowed.
        if (*training && !kind_of(effective_uses(defined_uses(c, id), own_uses(c, id, u.id))).trainable())
          http::fail(400, "training_not_available", "Only repertoire, model-games and exercise collections take part in training.");
        set_switch(c, id, u.id, "training_enabled", "$3::boolean", *training ? "true" : "false");
      }
      // Returns the collection as re-read after all the changes.
      return collection_json(c, u.id, id);
    }));
  });

  app.router.add("DELETE", "/api/collections/{id}", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    app.db.transaction([&](db::Connection& c) {
      require_role(c, auth::authenticate(app, c, req).id, id, Role::Admin);
      // Both deletes share one transaction, so the games and the collection go together or not at
      // all. Game rows are removed outright here, unlike bulk-delete, which only sets deleted_at.
      c.exec("DELETE FROM games WHERE collection_id = $1", {std::to_string(id)});
      c.exec("DELETE FROM collections WHERE id = $1", {std::to_string(id)});
    });
    return http::Response::no_content();
  });

  app.router.add("PATCH", "/api/collections/{id}/active", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    auto active = http::opt_bool(req.json(), "active");
    // Only an explicit true or false is accepted.
    if (!active) http::fail(400, "bad_request", "The field 'active' must be true or false.");
    app.db.transaction([&](db::Connection& c) {
      auth::User u = auth::authenticate(app, c, req);
      require_role(c, u.id, id, Role::Reader);
      // Active is a per-user switch, so reader access is enough.
      set_switch(c, id, u.id, "is_active", "$3::boolean", *active ? "true" : "false");
    });
    return http::Response::json({{"ok", true}});
  });

  app.router.add("PATCH", "/api/collections/{id}/my-uses", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    auto uses = opt_uses(req.json(), "uses");
    if (!uses) http::fail(400, "bad_request", "The field 'uses' must be a list of uses.");
    app.db.transaction([&](db::Connection& c) {
      auth::User u = auth::authenticate(app, c, req);
      require_role(c, u.id, id, Role::Reader);
      // Keeping "reference" when the collection has it is fine; adding it is not.
      if (has_use(*uses, "reference") && !has_use(defined_uses(c, id), "reference")) check_reference(u, {}, *uses);
      // nullif stores an empty list as NULL, which own_uses then reads back as [].
      set_switch(c, id, u.id, "my_uses", "nullif(ARRAY(SELECT jsonb_array_elements_text($3::jsonb)), '{}')", json_list(*uses));
    });
    return http::Response::json({{"ok", true}});
  });

  app.router.add("PATCH", "/api/collections/{id}/sort", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    http::Json body = req.json();
    auto sort_by = http::opt_string(body, "sortBy", 40);
    // sortDir defaults to asc and is checked even when sortBy is absent.
    std::string dir = http::opt_string(body, "sortDir", 10).value_or("asc");
    if (sort_by && !sort_column(*sort_by)) http::fail(400, "bad_request", "Unknown sort field: " + *sort_by + ".");
    if (dir != "asc" && dir != "desc") http::fail(400, "bad_request", "'sortDir' must be asc or desc.");
    // Without sortBy, both columns are stored as NULL, which clears the sort. For example,
    // {"sortDir": "desc"} alone stores NULL for both.
    std::optional<std::string> stored_dir = sort_by ? std::optional(dir) : std::nullopt;
    app.db.transaction([&](db::Connection& c) {
      require_role(c, auth::authenticate(app, c, req).id, id, Role::Admin);
      c.exec("UPDATE collections SET sort_by = $2, sort_dir = $3 WHERE id = $1", {std::to_string(id), sort_by, stored_dir});
    });
    // The reply echoes what was stored, with nulls for a cleared sort.
    return http::Response::json({{"sortBy", sort_by ? http::Json(*sort_by) : http::Json()},
                                 {"sortDir", stored_dir ? http::Json(*stored_dir) : http::Json()}});
  });

  // This server carries no copy of the Tolvek Archive.
  app.router.add("GET", "/api/tolvek/collection", [&app](http::Request& req) {
    // The caller must still be signed in, but the answer is fixed.
    app.db.transaction([&](db::Connection& c) { auth::authenticate(app, c, req); });
    return http::Response::json({{"available", false}, {"gameCount", 0}});
  });
  // The explicit return type lets a body with no return statement register as a handler. It ends
  // either in a failure from authenticate or in the 404 below.
  app.router.add("GET", "/api/positions/tolvek-pgn/{id}", [&app](http::Request& req) -> http::Response {
    app.db.transaction([&](db::Connection& c) { auth::authenticate(app, c, req); });
    http::fail(404, "not_found", "The Tolvek Archive is not available on this server.");
  });
}

}  // namespace qm::collections
