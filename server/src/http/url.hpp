#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::http {

// Percent-decoding; "+" becomes a space only in query strings. None for a broken escape.
std::optional<std::string> url_decode(std::string_view s, bool plus_is_space);
// The first value of each key.
std::map<std::string, std::string> parse_query(std::string_view query);
// Every value of a key given more than once ("player=a&player=b").
std::vector<std::string> query_values(std::string_view query, std::string_view name);

}  // namespace qm::http
