#pragma once
// Compact binary form of a whole game, the way a game row stores its tree.
// A move is kept as its index among the legal moves of the position before
// it; SAN, UCI, keys and numbering come back by replaying the tree.
#include <optional>
#include <string>
#include <string_view>

#include "game/game.hpp"

namespace qm {

std::string encode_game(const Game& game);

// The same bytes for a game exactly as the PGN reader gave it, faster: its SAN, UCI and keys come
// from the replay's own functions, so they are not worked out again to be compared.
std::string encode_read_game(const Game& game);

// Nothing for bytes that are truncated, damaged or of an unknown version.
std::optional<Game> decode_game(std::string_view bytes);

}  // namespace qm
