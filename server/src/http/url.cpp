/*
 * Percent-decodes URL text and splits query strings into key–value pairs. parse_query and
 * query_values share one walker, which decodes each pair with '+' as a space and skips any pair
 * whose key or value holds a broken escape.
 */
#include "http/url.hpp"

#include <functional>

namespace qm::http {

namespace {
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<std::string> url_decode(std::string_view s, bool plus_is_space) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '%') {
      // A '%' needs two characters after it: at i + 2 == size the second digit would lie past the
      // end, so a trailing "%" or "%4" fails.
      if (i + 2 >= s.size()) return std::nullopt;
      int hi = hex_value(s[i + 1]), lo = hex_value(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // Any byte can come out of an escape, "%00" included.
      out += char(hi * 16 + lo);
      i += 2;
    } else if (c == '+' && plus_is_space) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

void for_each_query_pair(std::string_view query, const std::function<void(std::string, std::string)>& f) {
  size_t i = 0;
  // Using <= visits the empty piece after a trailing '&' (then skips it) and handles an empty
  // query; i = j + 1 past the size ends the loop.
  while (i <= query.size()) {
    size_t j = query.find('&', i);
    if (j == std::string_view::npos) j = query.size();
    std::string_view pair = query.substr(i, j - i);
    if (!pair.empty()) {
      size_t eq = pair.find('=');
      auto key = url_decode(pair.substr(0, eq), true);
      // A pair without '=' is a key with an empty value, so "flag" gives flag → "".
      auto value = eq == std::string_view::npos ? std::optional<std::string>("") : url_decode(pair.substr(eq + 1), true);
      if (key && value) f(std::move(*key), std::move(*value));
    }
    i = j + 1;
  }
}

}  // namespace

std::map<std::string, std::string> parse_query(std::string_view query) {
  std::map<std::string, std::string> out;
  // emplace leaves an existing key alone, so in "a=1&a=2" the first value wins.
  for_each_query_pair(query, [&](std::string key, std::string value) { out.emplace(std::move(key), std::move(value)); });
  return out;
}

std::vector<std::string> query_values(std::string_view query, std::string_view name) {
  std::vector<std::string> out;
  for_each_query_pair(query, [&](std::string key, std::string value) {
    if (key == name) out.push_back(std::move(value));
  });
  return out;
}

}  // namespace qm::http
