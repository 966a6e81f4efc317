/*
 * Names a stored move index by looking it up among the position's legal moves, which are generated
 * once. Indexes past the list give nothing.
 */
#include "positions/move_names.hpp"

#include "chess/san.hpp"
#include "chess/uci.hpp"

namespace qm::positions {

std::optional<std::string> MoveNames::san(std::uint8_t index) const {
  if (index >= legal_.size) return std::nullopt;
  return move_to_san(pos_, legal_.moves[index]);
}

std::optional<std::string> MoveNames::uci(std::uint8_t index) const {
  if (index >= legal_.size) return std::nullopt;
  return move_to_uci(legal_.moves[index]);
}

}  // namespace qm::positions
