/*
 * Classifies an uploaded file by its last extension, and strips a name down to its stem.
 */
#include "imports/import_format.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace qm::imports {

std::optional<ImportFormat> import_format(std::string_view file_name) {
  const auto dot = file_name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string ext(file_name.substr(dot + 1));
  // Lowercased so that "GAME.PGN" matches; a name ending in '.' gives an empty extension and
  // therefore no format.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (ext == "pgn") return ImportFormat::Pgn;
  if (ext == "zip") return ImportFormat::Zip;
  if (ext == "cbv" || ext == "2cbv") return ImportFormat::ChessBase;
  return std::nullopt;
}

std::string_view file_stem(std::string_view file_name) {
  if (const auto slash = file_name.find_last_of("/\\"); slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
  // dot > 0 keeps a name that only starts with a dot whole, so ".pgn" stays ".pgn", while
  // "a/b.tar.pgn" becomes "b.tar".
  if (const auto dot = file_name.rfind('.'); dot != std::string_view::npos && dot > 0) file_name = file_name.substr(0, dot);
  return file_name;
}

}  // namespace qm::imports
