#pragma once
// The SAN and UCI of the moves an index stores by their place among a position's legal moves.
#include <cstdint>
#include <optional>
#include <string>

#include "chess/movegen.hpp"
#include "chess/position.hpp"

namespace qm::positions {

class MoveNames {
 public:
  explicit MoveNames(const Position& pos) : pos_(pos) { generate_legal(pos_, legal_); }
  // Nothing for NoNextMove or a number past the legal moves.
  std::optional<std::string> san(std::uint8_t index) const;
  std::optional<std::string> uci(std::uint8_t index) const;

 private:
  Position pos_;
  MoveList legal_;
};

}  // namespace qm::positions
