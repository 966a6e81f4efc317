#pragma once
// Move tags named by a game's nodes. Anyone who may see the game sees them; only their owner puts them on moves.
#include <cstdint>

#include "db/pg.hpp"
#include "game/game.hpp"
#include "games/node_json.hpp"

namespace qm::games {

TagRecords tag_records(db::Connection& c, const Game& game);

bool owns_move_tag(db::Connection& c, std::int64_t user_id, std::int64_t tag_id);

}  // namespace qm::games
