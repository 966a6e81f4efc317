#pragma once
// A game read from PGN text as shown without storing it: temporary ids, header fields and nodes.
#include "game/game.hpp"
#include "http/message.hpp"

namespace qm::games {

// `game` as the reader gives it: node ids 1..n in reading order.
http::Json parsed_game_json(const Game& game);

}  // namespace qm::games
