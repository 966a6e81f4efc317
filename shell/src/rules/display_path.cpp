/*
 * Turns a path into display text: first valid UTF-8, then with the Windows extended-length prefix
 * removed.
 */
#include "rules/display_path.hpp"

#include "rules/utf8.hpp"

namespace qm::shell {

std::string display_path_text(std::string_view text) {
  constexpr std::string_view unc = R"(\\?\UNC\)";
  constexpr std::string_view verbatim = R"(\\?\)";
  // The UNC form is tested first because it also begins with the plain prefix. The server part
  // gets its two leading backslashes back.
  if (text.starts_with(unc)) return R"(\\)" + std::string(text.substr(unc.size()));
  if (text.starts_with(verbatim)) return std::string(text.substr(verbatim.size()));
  return std::string(text);
}

std::string display_path(const std::filesystem::path& path) { return display_path_text(valid_utf8(path.string())); }

}  // namespace qm::shell
