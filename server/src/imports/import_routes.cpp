// Uploading a file into a collection, and reading the logs of its imports.
#include "auth/session.hpp"
#include "collections/access.hpp"
#include "http/text.hpp"
#include "imports/duplicates.hpp"
#include "imports/jobs.hpp"
#include "imports/routes.hpp"
#include "imports/start_import.hpp"
#include "imports/upload_form.hpp"

namespace qm::imports {

using collections::Role;

namespace {

// Only the exact value "1" turns a flag on; "true", "0" or a missing key leave it off.
bool query_flag(const http::Request& req, const char* name) {
  auto it = req.query.find(name);
  return it != req.query.end() && it->second == "1";
}

// Each gap is its own 400: no boundary or an empty body, no "pgn" field, or a file name that is
// not clean text.
FormFile uploaded_file(const http::Request& req) {
  const auto boundary = form_boundary(req.header("content-type").value_or(""));
  if (!boundary || req.body_file.empty()) http::fail(400, "bad_request", "The file must come as a multipart form.");
  auto file = find_form_file(req.body_file, *boundary, "pgn");
  if (!file) http::fail(400, "missing_file", "The upload has no file in the field 'pgn'.");
  if (!http::is_clean_text(file->fileName)) http::fail(400, "bad_request", "The file name must be UTF-8 text without NUL characters.");
  return *file;
}

}  // namespace

void add_import_routes(app::App& app) {
  app.router.add("POST", "/api/collections/{id}/import", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params["id"]);
    // Authentication and the role check run in their own transaction before the body is parsed, so
    // a refused caller never gets upload errors.
    const std::int64_t user = app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      collections::require_role(c, user, id, Role::Editor);
      return user;
    });
    const FormFile file = uploaded_file(req);
    const ImportFormat format = require_readable(file.fileName);
    const bool force = query_flag(req, "force");
    std::optional<http::Json> refusal;
    // A refusal returns 0 and sets refusal, which is checked before 0 could be used as an id.
    const std::int64_t import_id = app.db.transaction([&](db::Connection& c) -> std::int64_t {
      // Two uploads of one file at once must not both pass the check below.
      lock_owner_imports(c, id);
      // For example: a previous "ok" import without force=1 gives 409, with force=1 a new import
      // is created, and a "running" one gives 409 even with force.
      if (auto previous = earlier_import(c, id, file.sha256)) {
        const bool running = (*previous)["status"] == "running";
        // A file still being imported is never taken again: its games are not all there to be found duplicate.
        if (running || !force) {
          refusal = {{"error", running ? "This file is being imported into this collection right now."
                                       : "This file was already imported into this collection."},
                     {"code", "duplicate_file"},
                     {"previous", *previous},
                     {"running", running}};
          return 0;
        }
      }
      // full() only decides whether the log opens with the waiting line.
      return create_import(c, {.collectionId = id, .userId = user, .fileName = file.fileName, .fileSize = file.size,
                               .sha256 = file.sha256, .filePath = std::nullopt, .checkRepertoire = query_flag(req, "checkRepertoire"),
                               .waiting = app.imports->full()});
    });
    if (refusal) return http::Response::json(*refusal, 409);
    // The file is the slice of the request's body file at the form field's offset and size.
    start_import(app, {.importId = import_id, .collectionId = id, .fileName = file.fileName,
                       .file = {req.body_file, file.offset, file.size}, .format = format},
                 true);
    // The request drops its reference to the body file, now read by the import.
    req.body_file.clear();
    return http::Response::json({{"importLogId", std::to_string(import_id)}});
  }, http::Work::Heavy);

  // The import is looked up first so the Reader role is checked on the collection it fills; an
  // unknown id is 404 before any role check.
  app.router.add("GET", "/api/imports/{id}", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params["id"]);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      const auto collection = import_collection(c, id);
      if (!collection) http::fail(404, "not_found", "The import does not exist.");
      collections::require_role(c, user, *collection, Role::Reader);
      return import_log_json(c, id);
    }));
  });

  app.router.add("GET", "/api/collections/{id}/imports", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params["id"]);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      collections::require_role(c, auth::authenticate(app, c, req).id, id, Role::Reader);
      return import_history(c, id);
    }));
  });
}

}  // namespace qm::imports
