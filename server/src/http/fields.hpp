#pragma once
// Typed reads of JSON body fields; a wrong type is the caller's fault (400).
#include <optional>
#include <string>

#include "http/message.hpp"

namespace qm::http {

// Absent or null → none; a string → its value, trimmed when `trim`; anything else → 400.
std::optional<std::string> opt_string(const Json& body, const char* name, std::size_t max_length = 10000, bool trim = true);
std::string string_or_empty(const Json& body, const char* name, std::size_t max_length = 10000, bool trim = true);
std::optional<bool> opt_bool(const Json& body, const char* name);

}  // namespace qm::http
