#pragma once
// A game row's tree as a core Game: read, locked for an edit, and written back with what derives from it.
#include <cstdint>
#include <optional>
#include <string>

#include "db/pg.hpp"
#include "game/game.hpp"
#include "game/node_ops.hpp"

namespace qm::games {

struct StoredGame {
  Game game;
  std::optional<std::string> gameType;  // kept beside the PGN header
};

// 404 when there is no such game.
StoredGame read_game(db::Connection& c, std::int64_t game_id);
// The same, with the row locked until the transaction ends.
StoredGame lock_game(db::Connection& c, std::int64_t game_id);

// Header columns, tree, and the list's columns derived from the tree.
void save_game(db::Connection& c, std::int64_t game_id, const StoredGame& stored);

}  // namespace qm::games
