/*
 * Checks a tag name's length in UTF-8 characters and a colour's "#rrggbb" form.
 */
#include "collections/tag_rules.hpp"

#include <algorithm>
#include <cctype>

namespace qm::collections {

bool valid_tag_name(const std::string& name) {
  // Continuation bytes (10xxxxxx) do not start a character.
  auto chars = std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  return chars > 0 && static_cast<std::size_t>(chars) <= TagNameLimit;
}

bool valid_tag_color(const std::string& color) {
  // Exactly seven bytes; hex digits may be upper or lower case. The cast to unsigned char keeps
  // isxdigit's argument in range for bytes above 0x7F.
  return color.size() == 7 && color[0] == '#' &&
         std::all_of(color.begin() + 1, color.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

}  // namespace qm::collections
