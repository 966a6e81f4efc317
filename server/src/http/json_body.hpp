#pragma once
// Request bodies as JSON: bounded in size and depth while they are parsed, and only
// under their own media type, which a browser cannot send across origins without asking first.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "http/message.hpp"

namespace qm::http {

constexpr int MaxJsonDepth = 64;
constexpr std::size_t MaxJsonBytes = std::size_t(4) << 20;

// "application/json", in any case, with or without parameters such as a charset.
bool is_json_media_type(std::string_view content_type);

// A blank body reads as {}; anything else must be a JSON object sent as application/json (415),
// at most MaxJsonBytes (413), nested at most MaxJsonDepth levels and free of NUL characters (400).
Json parse_json_body(std::string_view body, const std::optional<std::string>& content_type);

}  // namespace qm::http
