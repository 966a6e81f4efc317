/*
 * Reads one line as a PGN tag pair and unescapes its value. read_tag_pair returns views into the
 * line it is given, so that line must outlive the result; tag_value turns such a raw value into
 * plain text.
 */
#include "pgn/tag_pair.hpp"

#include "chess/white_space.hpp"

namespace qm {

namespace {

bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::optional<TagPair> read_tag_pair(std::string_view line) {
  line = trim(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  std::size_t i = 1;
  while (i < line.size() && is_word_char(line[i])) ++i;
  const std::string_view name = line.substr(1, i - 1);
  const std::size_t name_end = i;
  while (i < line.size() && is_white_space(line[i])) ++i;
  // The name needs at least one character and at least one white space after it: "[Event"x"]"
  // fails here because i == name_end.
  if (name.empty() || i == name_end || i >= line.size() || line[i] != '"') return std::nullopt;
  const std::size_t value_start = ++i;
  while (i < line.size() && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
  // The closing quote must sit right before the final "]".
  if (i + 2 != line.size()) return std::nullopt;
  return TagPair{name, line.substr(value_start, i - value_start)};
}

std::string tag_value(std::string_view escaped) {
  std::string out;
  out.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    // The PGN escapes: \" and \\. Any other backslash is taken as it stands.
    if (escaped[i] == '\\' && i + 1 < escaped.size() && (escaped[i + 1] == '"' || escaped[i + 1] == '\\')) ++i;
    out += escaped[i];
  }
  return out;
}

}  // namespace qm
