#pragma once
// Named opening positions: ECO code, opening and variation of about 3,600 positions.

#include <cstdint>
#include <string_view>

namespace qm {

struct EcoOpening {
  std::string_view key;  // placement, side, castling, en passant
  std::string_view eco, opening, variation;
};

// The named position with this position hash (Position::hash), or nullptr.
const EcoOpening* eco_opening_at(std::uint64_t position_hash);

}  // namespace qm
