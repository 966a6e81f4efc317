#pragma once
// Zobrist keys, generated at compile time so every build hashes alike: the
// 64-bit position hash is stored in position indexes.
#include <array>

#include "chess/types.hpp"

namespace qm::zobrist {

struct Keys {
  std::array<std::array<std::uint64_t, 64>, 16> psq{};
  std::array<std::uint64_t, 16> castling{};
  std::array<std::uint64_t, 8> ep_file{};
  std::uint64_t side = 0;
};

constexpr Keys make_keys() {
  Keys k;
  std::uint64_t s = 0x2545F4914F6CDD1DULL;
  auto next = [&s] {  // splitmix64
    s += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = s;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  };
  for (auto& row : k.psq)
    for (auto& v : row) v = next();
  // Castling keys are the xor of one key per right, so any set of rights hashes consistently.
  std::array<std::uint64_t, 4> right{next(), next(), next(), next()};
  for (int cr = 0; cr < 16; ++cr)
    for (int i = 0; i < 4; ++i)
      if (cr & (1 << i)) k.castling[cr] ^= right[i];
  for (auto& v : k.ep_file) v = next();
  k.side = next();
  return k;
}

inline constexpr Keys keys = make_keys();

}  // namespace qm::zobrist
