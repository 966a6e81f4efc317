#pragma once
// Decoded trees of the games used most recently. The game page edits one game call after call,
// and replaying a tree of thousands of moves costs more than the rest of an edit. An entry
// serves only the very bytes it was made from, so a change made elsewhere is never missed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.hpp"

namespace qm::games {

// The game held in `bytes`; nothing when they cannot be decoded.
std::optional<Game> decoded_tree(std::int64_t game_id, std::string_view bytes);

// The tree just stored as `bytes`, which encode `game`.
void remember_tree(std::int64_t game_id, std::string bytes, const Game& game);

}  // namespace qm::games
