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

// Nothing for bytes that are truncated, damaged or of an unknown version.
std::optional<Game> decode_game(std::string_view bytes);

}  // namespace qm
