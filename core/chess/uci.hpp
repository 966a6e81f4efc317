#pragma once
// UCI move strings: "e2e4", "e7e8q"; castling as the king's two-square move.
#include <optional>
#include <string>
#include <string_view>

#include "chess/movegen.hpp"
#include "chess/position.hpp"

namespace qm {

std::string square_name(Square s);
std::optional<Square> parse_square(std::string_view s);
std::string move_to_uci(Move m);
// The same into `out`, reusing its storage.
void write_uci(Move m, std::string& out);
// The legal move the UCI string names; king-takes-rook castling ("e1h1") is accepted too.
std::optional<Move> parse_uci(const Position& pos, std::string_view uci);
// The same among `legal`, the legal moves of `pos` already generated.
std::optional<Move> parse_uci(const Position& pos, std::string_view uci, const MoveList& legal);

}  // namespace qm
