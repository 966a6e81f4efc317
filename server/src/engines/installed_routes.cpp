/*
 * Serves the HTTP routes for engine programs installed on the desktop's computer: list, detect,
 * link, change and unlink, each scoped to the authenticated caller. Every route authenticates
 * first. All but the plain list then refuse with 403 unless the app runs in the Local role, while
 * the list answers enabled false on other roles. Listing and detecting first offer the native
 * engine, so a user's first look already includes it. Linking checks the path, probes the program
 * as UCI and stores its options through link_engine, and changes go through checked_values and
 * checked_search in the same transaction as the lookup.
 */
#include <unistd.h>

#include <filesystem>

#include "auth/session.hpp"
#include "collections/access.hpp"
#include "engines/linked_engines.hpp"
#include "engines/routes.hpp"
#include "engines/uci_probe.hpp"

namespace qm::engines {

namespace {

// Returns the caller's id as authenticate gives it, read inside one pool read; every route calls
// this before any other work.
std::int64_t caller(app::App& app, const http::Request& req) {
  return app.db.read([&](db::Connection& c) { return auth::authenticate(app, c, req).id; });
}

// Installed engines are the desktop's: a cloud server runs only the engines of its settings.
void local_only(const app::App& app) {
  // http::fail throws, so on a cloud server the handler stops here with 403 before touching the
  // database or running a program.
  if (app.role != app::Role::Local) http::fail(403, "local_only", "Installed engines are linked on the desktop.");
}

// Path options are left out of the options list, matching what a user may set through PATCH;
// stored values and the search limit go out as stored, and the id is sent as a string.
http::Json engine_json(const LinkedEngine& e) {
  http::Json options = http::Json::array();
  for (const UciOption& o : e.options)
    if (!path_option(o)) options.push_back(option_json(o));
  return {{"id", std::to_string(e.id)}, {"path", e.path}, {"name", e.name}, {"shared", e.shared}, {"options", options}, {"values", e.values}, {"limit", e.search}};
}

}  // namespace

// Gives the same entries as GET /api/engines, minus path and shared, for the status route; on
// other roles it is empty, and nothing is offered or read.
http::Json local_engine_status(app::App& app, std::int64_t user) {
  http::Json list = http::Json::array();
  if (app.role != app::Role::Local) return list;
  offer_native_engine(app.db, user);
  for (const LinkedEngine& e : app.db.read([&](db::Connection& c) { return linked_engines(c, user); })) {
    http::Json j = engine_json(e);
    j.erase("path");
    j.erase("shared");
    list.push_back(j);
  }
  return list;
}

void add_installed_routes(app::App& app) {
  // Other roles answer enabled false with an empty list instead of 403, so a client can ask any
  // server.
  app.router.add("GET", "/api/engines", [&app](http::Request& req) {
    const std::int64_t user = caller(app, req);
    if (app.role != app::Role::Local) return http::Response::json({{"enabled", false}, {"engines", http::Json::array()}});
    offer_native_engine(app.db, user);
    http::Json list = http::Json::array();
    for (const LinkedEngine& e : app.db.read([&](db::Connection& c) { return linked_engines(c, user); })) list.push_back(engine_json(e));
    return http::Response::json({{"enabled", true}, {"engines", list}});
  });

  // Only programs this user has not linked are probed; each one is run through probe_engine, and
  // any that does not answer as UCI is left out.
  app.router.add("GET", "/api/engines/detect", [&app](http::Request& req) {
    const std::int64_t user = caller(app, req);
    local_only(app);
    offer_native_engine(app.db, user);
    const auto linked = app.db.read([&](db::Connection& c) { return linked_engines(c, user); });
    http::Json found = http::Json::array();
    for (const std::string& path : installed_engine_programs()) {
      if (std::any_of(linked.begin(), linked.end(), [&](const LinkedEngine& e) { return e.path == path; })) continue;
      if (const auto probed = probe_engine(path)) found.push_back({{"name", probed->name}, {"path", path}});
    }
    return http::Response::json({{"engines", found}});
  });

  app.router.add("POST", "/api/engines", [&app](http::Request& req) {
    const std::int64_t user = caller(app, req);
    local_only(app);
    const http::Json body = req.json();
    const std::string path = body.contains("path") && body["path"].is_string() ? body["path"].get<std::string>() : "";
    std::error_code ec;
    // The path must be absolute, a regular file and executable by the server process; an error
    // from is_regular_file lands in ec and gives the same 400.
    if (path.empty() || path.front() != '/' || !std::filesystem::is_regular_file(path, ec) || access(path.c_str(), X_OK) != 0)
      http::fail(400, "not_found", "There is no program at that path.");
    // This early check gives a 409 before the probe runs the program; the ON CONFLICT in
    // link_engine still catches a link made between here and the insert, which is the 409 below.
    const bool linked = app.db.read([&](db::Connection& c) {
      return c.exec("SELECT 1 FROM linked_engines WHERE user_id = $1 AND path = $2", {std::to_string(user), path}).rows() > 0;
    });
    if (linked) http::fail(409, "linked", "That engine is linked already.");
    const auto probed = probe_engine(path);
    if (!probed) http::fail(400, "not_uci", "The program did not answer as a UCI engine.");
    // Values start empty; the user fills them in later with PATCH.
    const auto id = app.db.transaction([&](db::Connection& c) { return link_engine(c, user, path, probed->name, probed->options, http::Json::object()); });
    if (!id) http::fail(409, "linked", "That engine is linked already.");
    return http::Response::json({{"id", std::to_string(*id)}}, 201);
  });

  app.router.add("PATCH", "/api/engines/{id}", [&app](http::Request& req) {
    const std::int64_t user = caller(app, req);
    local_only(app);
    const std::int64_t id = collections::path_id(req.params["id"]);
    const http::Json body = req.json();
    // The lookup scopes the id to this user, so a missing or foreign engine is 404 before any
    // update; then each field present in the body is checked and written.
    app.db.transaction([&](db::Connection& c) {
      const auto engine = linked_engine(c, user, id);
      if (!engine) http::fail(404, "not_found", "No such engine.");
      const std::string key = std::to_string(id);
      // The whole stored object is replaced, not merged: option names left out of the body are
      // dropped.
      if (body.contains("values")) c.exec("UPDATE linked_engines SET values = $2::jsonb WHERE id = $1", {key, checked_values(*engine, body["values"]).dump()});
      if (body.contains("limit")) c.exec("UPDATE linked_engines SET search = $2::jsonb WHERE id = $1", {key, checked_search(body["limit"]).dump()});
      if (body.contains("shared")) {
        // Only a JSON boolean is taken, so the string "true" gives 400.
        if (!body["shared"].is_boolean()) http::fail(400, "bad_request", "shared is true or false.");
        c.exec("UPDATE linked_engines SET shared = $2 WHERE id = $1", {key, body["shared"].get<bool>() ? "true" : "false"});
      }
    });
    return http::Response::no_content();
  });

  app.router.add("DELETE", "/api/engines/{id}", [&app](http::Request& req) {
    const std::int64_t user = caller(app, req);
    local_only(app);
    const std::int64_t id = collections::path_id(req.params["id"]);
    // Scoped by user_id, so another user's id gives the same 404 as a missing one; the native
    // engine stays unlinked because offer_native_engine links it only once per user.
    const bool gone = app.db.transaction([&](db::Connection& c) {
      return c.exec("DELETE FROM linked_engines WHERE user_id = $1 AND id = $2 RETURNING 1", {std::to_string(user), std::to_string(id)}).rows() > 0;
    });
    if (!gone) http::fail(404, "not_found", "No such engine.");
    return http::Response::no_content();
  });
}

}  // namespace qm::engines
