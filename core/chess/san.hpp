#pragma once
// Standard algebraic notation: written canonically, read permissively.
#include <optional>
#include <string>
#include <string_view>

#include "chess/position.hpp"

namespace qm {

// Minimal disambiguation, "x" on captures, "=Q" promotions, "O-O", then "+" or "#".
std::string move_to_san(const Position& pos, Move m);
// The same into `san`, reusing its storage, for a caller that has already
// played the move: `after` is `pos` with `m` made.
void write_san(const Position& pos, Move m, const Position& after, std::string& san);
// The same in two steps, for a caller that keeps no copy of the position
// before the move: all but the check mark, then the mark from `after`.
void write_san(const Position& pos, Move m, std::string& san);
void add_check_mark(const Position& after, std::string& san);

// Accepts over-disambiguated moves ("Ng1f3"), a missing or extra "x", missing or
// wrong check marks, "0-0", "e8Q" for "e8=Q", and trailing "!"/"?" glyphs.
// Returns nothing for an illegal, ambiguous or unreadable move.
std::optional<Move> parse_san(const Position& pos, std::string_view san);

}  // namespace qm
