#pragma once
// Typed reads of query-string values; a bad value is the caller's fault (400).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::http {

// An absent or empty value is none.
std::optional<std::string> query_text(const std::map<std::string, std::string>& query, const char* name);
// Decimal digits from `min` to `max`; 400 otherwise.
int whole_number(const std::string& text, const char* name, int min, int max);
// "a,b,c" → its parts; nothing for an empty text.
std::vector<std::string_view> comma_list(std::string_view text);

}  // namespace qm::http
