#pragma once
// White space handling shared by the text helpers.

#include <string_view>

namespace qm {

// ASCII white space only: FEN, PGN tags and typed input never need more.
constexpr bool is_white_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

constexpr std::string_view trim(std::string_view s) {
  while (!s.empty() && is_white_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_white_space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace qm
