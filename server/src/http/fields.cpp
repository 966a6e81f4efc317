/*
 * Reads optional string and boolean fields from a JSON body. Absent and null both mean none, and a
 * wrong type or an over-long string fails with 400. string_or_empty is opt_string with none turned
 * into an empty string.
 */
#include "http/fields.hpp"

namespace qm::http {

std::optional<std::string> opt_string(const Json& body, const char* name, std::size_t max_length, bool trim) {
  auto it = body.find(name);
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) fail(400, "bad_request", std::string("The field '") + name + "' must be text.");
  std::string s = it->get<std::string>();
  if (trim) {
    // Only space, tab, CR and LF are trimmed. A string of nothing but these becomes empty: for
    // example, "  " becomes "".
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    s = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  }
  // The length is checked after trimming and counts bytes, not characters.
  if (s.size() > max_length) fail(400, "bad_request", std::string("The field '") + name + "' is too long.");
  return s;
}

std::string string_or_empty(const Json& body, const char* name, std::size_t max_length, bool trim) {
  return opt_string(body, name, max_length, trim).value_or("");
}

std::optional<bool> opt_bool(const Json& body, const char* name) {
  auto it = body.find(name);
  if (it == body.end() || it->is_null()) return std::nullopt;
  // Only a JSON boolean is accepted: 1 or "true" is a 400.
  if (!it->is_boolean()) fail(400, "bad_request", std::string("The field '") + name + "' must be true or false.");
  return it->get<bool>();
}

}  // namespace qm::http
