#pragma once
// The imports table: one log per imported file, read by the client while the import runs.
#include <cstdint>
#include <optional>
#include <string>

#include "db/pg.hpp"
#include "http/message.hpp"

namespace qm::imports {

struct NewImport {
  std::int64_t collectionId = 0, userId = 0;
  std::string fileName;
  std::uint64_t fileSize = 0;
  std::string sha256;
  std::optional<std::string> filePath;  // a file opened on the desktop
  bool checkRepertoire = false;
  bool waiting = false;  // other imports fill every running slot: the log says so from the start
};

std::int64_t create_import(db::Connection& c, const NewImport& n);

// GET /imports/{id}; the collection it fills, for the caller's role.
http::Json import_log_json(db::Connection& c, std::int64_t import_id);
std::optional<std::int64_t> import_collection(db::Connection& c, std::int64_t import_id);

// History rows of a collection, newest first.
http::Json import_history(db::Connection& c, std::int64_t collection_id);

// The latest import of the same bytes into the collection, as a history row.
std::optional<http::Json> earlier_import(db::Connection& c, std::int64_t collection_id, const std::string& sha256);

// Imports left running by a process that stopped without finishing them.
int fail_stale_imports(db::Connection& c);

extern const char* const StaleImportMessage;

}  // namespace qm::imports
