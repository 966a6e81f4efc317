#pragma once
// What a tag's name and colour may be.
#include <string>

namespace qm::collections {

constexpr std::size_t TagNameLimit = 60;  // characters, not bytes
constexpr const char* DefaultTagColor = "#3b82f6";

// Trimmed, non-empty and at most TagNameLimit characters of UTF-8.
bool valid_tag_name(const std::string& name);
// "#rrggbb"
bool valid_tag_color(const std::string& color);

}  // namespace qm::collections
