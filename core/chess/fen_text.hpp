#pragma once
// FEN as text: position keys, counter repair and hashes, no board needed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chess/move_numbering.hpp"

namespace qm {

// Fields of a FEN, split on runs of white space.
std::vector<std::string_view> fen_fields(std::string_view fen);

// Placement, side, castling and en passant: the move counters never
// distinguish positions.
std::string position_key(std::string_view fen);

// Placement, side and castling, for matching positions reached with or
// without an en passant square.
std::string loose_position_key(std::string_view fen);
bool same_position_loose(std::string_view a, std::string_view b);

// Gives a six-field FEN sane move counters; anything else is left alone.
std::string repair_fen(std::string_view fen);

// Completes a position key with counters. With the move that led to the
// position, the full-move number is that of the next move.
std::string full_fen(std::string_view key_or_fen, std::optional<MoveNumbering> node = std::nullopt);

// Lowercase hex SHA-256 of the key.
std::string fen_hash(std::string_view key);

}  // namespace qm
