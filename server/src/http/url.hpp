#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qm::http {

// Percent-decoding; "+" becomes a space only in query strings. None for a broken escape.
std::optional<std::string> url_decode(std::string_view s, bool plus_is_space);
std::map<std::string, std::string> parse_query(std::string_view query);

}  // namespace qm::http
