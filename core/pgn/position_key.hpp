#pragma once
// Position keys for every move read from a PGN. The placement is kept rank
// by rank, so after a move only the ranks it touched are written again.

#include <array>
#include <cstdint>
#include <string>

#include "chess/position.hpp"

namespace qm {

class PositionKeyWriter {
 public:
  PositionKeyWriter() = default;  // an empty board
  explicit PositionKeyWriter(const Position& pos);

  // `pos` is the position `m` just led to.
  void moved(const Position& pos, Move m);

  // Same text as position_key(pos.fen()); `pos` must be the position last
  // given to the constructor or to moved().
  std::string key(const Position& pos) const;

 private:
  void write_rank(const Position& pos, int rank);

  // Up to eight characters each, first rank first.
  std::array<std::uint64_t, 8> ranks_{'8', '8', '8', '8', '8', '8', '8', '8'};
  std::array<std::uint8_t, 8> lengths_{1, 1, 1, 1, 1, 1, 1, 1};
};

}  // namespace qm
