#pragma once
// Game files handed over on the command line, by the first start or a second one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm::shell {

// An existing regular file ending in .pgn, .cbv or .zip, in any case.
bool is_openable(const std::filesystem::path& path);

// The openable arguments after the program's own, as path texts in argument order. A second start
// passes its working folder, since its relative paths mean nothing in ours.
std::vector<std::string> collect_file_arguments(const std::vector<std::string>& args,
                                                const std::optional<std::filesystem::path>& working_dir);

}  // namespace qm::shell
