#pragma once
// A PGN tag pair line: [Name "value"].

#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct TagPair {
  std::string_view name;
  std::string_view value;  // as written, escapes still in
};

// The whole line must be one tag pair: optional white space, "[", a name of
// letters, digits and "_", white space, a quoted value in which a backslash
// escapes the next character, "]", optional white space.
std::optional<TagPair> read_tag_pair(std::string_view line);

// The value with its escaped double quotes unescaped; other backslashes stay.
std::string tag_value(std::string_view escaped);

}  // namespace qm
