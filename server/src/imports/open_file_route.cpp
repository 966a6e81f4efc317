// The desktop hands over a file the user opened with the program: it is imported into a collection
// of its own, once.
#include <filesystem>

#include "auth/session.hpp"
#include "collections/collection_rows.hpp"
#include "files/file_ticket.hpp"
#include "http/fields.hpp"
#include "imports/file_hash.hpp"
#include "imports/jobs.hpp"
#include "imports/routes.hpp"
#include "imports/start_import.hpp"

namespace qm::imports {

namespace fs = std::filesystem;

namespace {

// Only a file the desktop program handed over, still the same file at the same resolved path. Any
// other answer would tell a caller which paths exist.
fs::path handed_over_file(const app::App& app, const http::Json& body) {
  const auto path = http::opt_string(body, "path", 4096, false);
  const auto ticket = http::opt_string(body, "ticket", 128, false);
  if (!path || !ticket || !ticket_matches(app.file_ticket_key, *path, *ticket))
    http::fail(403, "forbidden", "Only files handed over by the desktop program can be opened.");
  return *path;
}

}  // namespace

void add_open_file_route(app::App& app) {
  app.router.add("POST", "/api/open-file", [&app](http::Request& req) {
    // Only the desktop's own server reads files of the computer it runs on.
    if (app.role != app::Role::Local) http::fail(404, "not_found", "Not found.");
    const std::int64_t user = app.db.transaction([&](db::Connection& c) { return auth::authenticate(app, c, req).id; });
    const fs::path path = handed_over_file(app, req.json());
    const ImportFormat format = require_readable(path.filename().string());
    const std::string sha256 = file_sha256(path.string());
    const std::uint64_t size = fs::file_size(path);

    std::optional<ImportTask> task;
    http::Json answer = app.db.transaction([&](db::Connection& c) {
      auto earlier = c.exec("SELECT c.id, c.name FROM imports i JOIN collections c ON c.id = i.collection_id "
                            "WHERE i.user_id = $1 AND i.file_path = $2 AND i.file_sha256 = $3 ORDER BY i.id DESC LIMIT 1",
                            {std::to_string(user), path.string(), sha256});
      if (earlier.rows()) return http::Json{{"status", "already"}, {"collectionId", earlier.text(0, 0)}, {"collectionName", earlier.text(0, 1)}};
      const std::string name(file_stem(path.filename().string()));
      const std::int64_t collection = collections::create_collection(c, user, {.name = name, .shortName = "", .description = "", .uses = {}});
      const std::int64_t import_id = create_import(c, {.collectionId = collection, .userId = user, .fileName = path.filename().string(),
                                                       .fileSize = size, .sha256 = sha256, .filePath = path.string(),
                                                       .waiting = app.imports->full()});
      // Read where it lies: the file is the user's, and copying a large database would double its room on disk.
      task = {.importId = import_id, .collectionId = collection, .fileName = path.filename().string(),
              .file = {path.string(), 0, size}, .format = format};
      return http::Json{{"status", "imported"}, {"collectionId", std::to_string(collection)}, {"collectionName", name},
                        {"importLogId", std::to_string(import_id)}};
    });
    if (task) start_import(app, std::move(*task), false);
    return http::Response::json(answer);
  }, http::Work::Heavy);
}

}  // namespace qm::imports
