/*
 * Checks by name that a file can be imported, then starts its import job. An owned upload is first
 * renamed into the imports folder as import-<id>.upload, so it outlives the request.
 */
#include "imports/start_import.hpp"

#include <filesystem>

#include "imports/jobs.hpp"

namespace qm::imports {

ImportFormat require_readable(const std::string& file_name) {
  const auto format = import_format(file_name);
  // The ChessBase check needs a known format, so unknown names are refused first.
  if (!format) http::fail(400, "unsupported_file_type", "Only .pgn, .zip, .cbv and .2cbv files can be imported.");
  if (*format == ImportFormat::ChessBase)
    http::fail(400, "unsupported_format", "ChessBase files cannot be read yet: export the database as PGN and import that file.");
  return *format;
}

void start_import(app::App& app, ImportTask task, bool owned_file) {
  if (owned_file) {
    const auto kept = app.imports->folder() / ("import-" + std::to_string(task.importId) + ".upload");
    // std::filesystem::rename throws on failure, so in that case no job starts.
    std::filesystem::rename(task.file.path, kept);
    task.file.path = kept.string();
  }
  app.imports->start(std::move(task), owned_file);
}

}  // namespace qm::imports
