#pragma once
// Paths as the page sees them: text, without Windows' extended-length prefix.
#include <filesystem>
#include <string>
#include <string_view>

namespace qm::shell {

// "\\?\UNC\server\share" → "\\server\share"; "\\?\C:\x" → "C:\x"; anything else unchanged.
std::string display_path_text(std::string_view text);
// The path as valid UTF-8 (invalid bytes replaced), the prefix dropped.
std::string display_path(const std::filesystem::path& path);

}  // namespace qm::shell
