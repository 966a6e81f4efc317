#pragma once
// Exact values of positions with up to four pieces, kings included, from
// retrograde analysis. Each material's table is built on first use (with the
// tables its captures and promotions lead to) and kept for later probes.
// En passant rights are not part of a table: a probed position's own
// en-passant square is ignored, and a double step inside a table is valued as
// if the capture it allows did not exist (only king and pawn against king and
// pawn can meet that).
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "chess/position.hpp"

namespace qm {

enum class Outcome { Win, Draw, Loss };

// For the side to move; `plies` counts half-moves to mate with best play
// (the winner mating fastest, the loser delaying it), 0 for a draw.
struct EndgameValue {
  Outcome outcome = Outcome::Draw;
  int plies = 0;
  bool operator==(const EndgameValue&) const = default;
};

class EndgameSolver {
 public:
  static constexpr int MaxPieces = 4;

  EndgameSolver();
  ~EndgameSolver();
  EndgameSolver(const EndgameSolver&) = delete;
  EndgameSolver& operator=(const EndgameSolver&) = delete;

  // Nothing for a position with more than four pieces or castling rights.
  std::optional<EndgameValue> probe(const Position& pos);

  struct Table;

 private:
  // Keyed by the material: piece count and pieces in table order.
  std::unordered_map<std::uint32_t, std::unique_ptr<Table>> tables_;
  Table& table(std::uint32_t material);
};

}  // namespace qm
