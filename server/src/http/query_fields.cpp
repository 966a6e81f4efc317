/*
 * Reads typed values from a parsed query map, and turns a bad value into a 400 through fail.
 */
#include "http/query_fields.hpp"

#include <algorithm>
#include <cctype>

#include "http/message.hpp"

namespace qm::http {

std::optional<std::string> query_text(const std::map<std::string, std::string>& query, const char* name) {
  auto it = query.find(name);
  return it == query.end() || it->second.empty() ? std::nullopt : std::optional(it->second);
}

int whole_number(const std::string& text, const char* name, int min, int max) {
  // At most nine digits keeps stoi within int. Any other text, such as "12a" or a ten-digit
  // number, becomes -1, which the range check refuses whenever min is 0 or more.
  bool digits = !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  int n = digits ? std::stoi(text) : -1;
  if (n < min || n > max)
    fail(400, "bad_request", std::string("'") + name + "' must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ".");
  return n;
}

std::vector<std::string_view> comma_list(std::string_view text) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const auto comma = text.find(',');
    parts.push_back(text.substr(0, comma));
    // A trailing comma leaves nothing behind, so "a," gives one part, while "a,,b" keeps an empty
    // middle part.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return parts;
}

}  // namespace qm::http
