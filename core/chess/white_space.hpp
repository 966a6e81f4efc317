#pragma once
// White space handling shared by the text helpers.

#include <cstdint>
#include <string_view>

namespace qm {

// ASCII white space only: FEN, PGN tags and typed input never need more.
// One bit test instead of six comparisons: PGN reading asks this of nearly every byte.
constexpr bool is_white_space(char c) {
  constexpr std::uint64_t set =
      (1ULL << ' ') | (1ULL << '\t') | (1ULL << '\n') | (1ULL << '\r') | (1ULL << '\f') | (1ULL << '\v');
  const auto u = static_cast<unsigned char>(c);
  return u <= ' ' && ((set >> u) & 1);
}

constexpr std::string_view trim(std::string_view s) {
  while (!s.empty() && is_white_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_white_space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace qm
