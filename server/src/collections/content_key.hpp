#pragma once
// Equal games are found by content: what their PGN carries, header, moves and annotations. The key
// is the hash of the tree of the game as its own PGN reads back, so a game edited here and one
// imported from its export are equal, whatever node ids the edits left behind.
#include <string>

#include "game/game.hpp"

namespace qm::collections {

// A game as the PGN reader gave it reads back from its PGN unchanged: its key is auth::sha256_hex(tree).
std::string content_key(const Game& game);

}  // namespace qm::collections
