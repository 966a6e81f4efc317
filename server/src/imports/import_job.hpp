#pragma once
// One import: the file read game by game and written in batches, each batch committed together with
// the log's counters, so after a crash the log matches the games that were kept.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "db/pg.hpp"
#include "imports/import_format.hpp"
#include "imports/pgn_inputs.hpp"
#include "positions/imported_index.hpp"

namespace qm::imports {

struct ImportTask {
  std::int64_t importId = 0, collectionId = 0;
  std::string fileName;
  FileBytes file;
  ImportFormat format = ImportFormat::Pgn;
};

// Runs to the end of the file, or until `stop` is set (the log then ends "error", "interrupted").
// With `building`, each stored game goes into that index too. The log says "ok" once
// `index_positions` has brought the collection's index up to date.
void run_import(db::Connection& c, const ImportTask& task, const std::atomic<bool>& stop, positions::ImportedIndex* building,
                const std::function<void()>& index_positions);

}  // namespace qm::imports
