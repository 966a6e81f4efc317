#pragma once
// Legal move generation. Pins and checks are resolved while generating, so
// leaf counts come from popcounts without playing the moves.
#include <cstdint>

#include "chess/position.hpp"

namespace qm {

struct MoveList {
  Move moves[256];
  int size = 0;
  const Move* begin() const { return moves; }
  const Move* end() const { return moves + size; }
};

void generate_legal(const Position& pos, MoveList& list);
std::uint64_t count_legal(const Position& pos);
bool has_legal_move(const Position& pos);

}  // namespace qm
