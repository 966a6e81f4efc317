/*
 * Keeps the command-line arguments that name existing game files, resolving relative ones against
 * a given folder, and returns them as display text.
 */
#include "rules/file_arguments.hpp"

#include <algorithm>
#include <cctype>

#include "rules/display_path.hpp"

namespace qm::shell {

namespace fs = std::filesystem;

bool is_openable(const fs::path& path) {
  std::string ext = path.extension().string();
  // Lowercased byte by byte, so ".PGN" and ".Zip" match.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (ext != ".pgn" && ext != ".cbv" && ext != ".zip") return false;
  std::error_code ec;
  // The error_code overload gives false for a missing or unreadable path instead of throwing. A
  // directory with a game extension is also false.
  return fs::is_regular_file(path, ec);
}

std::vector<std::string> collect_file_arguments(const std::vector<std::string>& args,
                                                const std::optional<fs::path>& working_dir) {
  std::vector<std::string> files;
  // Index 0 is the program itself and is skipped, so an empty vector gives nothing.
  for (std::size_t i = 1; i < args.size(); ++i) {
    fs::path path(args[i]);
    if (working_dir && path.is_relative()) path = *working_dir / path;
    if (is_openable(path)) files.push_back(display_path(path));
  }
  return files;
}

}  // namespace qm::shell
