#pragma once
// The player report: opponents, score by rating difference, streaks, colours and years, style
// and openings, all from the player's side.
#include <vector>

#include "http/message.hpp"
#include "positions/player_games.hpp"

namespace qm::players {

http::Json report_json(std::vector<positions::PlayerGame> games);

}  // namespace qm::players
