#pragma once
// What an import needs before its first game: a refusal of files it cannot read, the log row, the job.
#include <cstdint>
#include <string>

#include "app/app.hpp"
#include "imports/import_job.hpp"
#include "imports/import_rows.hpp"

namespace qm::imports {

// The format of a file by its name; 400 for names the import does not take.
ImportFormat require_readable(const std::string& file_name);

// Runs `task` (its importId filled from the new log) in the background; with `owned_file` the file
// is moved into the imports folder first and removed when the import ends.
void start_import(app::App& app, ImportTask task, bool owned_file);

}  // namespace qm::imports
