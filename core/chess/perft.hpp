#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "chess/position.hpp"

namespace qm {

std::uint64_t perft(Position& pos, int depth);
// Node counts below each legal move, in generation order.
std::vector<std::pair<Move, std::uint64_t>> perft_divide(Position& pos, int depth);

}  // namespace qm
