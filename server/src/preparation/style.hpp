#pragma once
// How a player plays, read from results and headers alone: decisiveness, breadth of openings,
// results against stronger and weaker players, game lengths, and the notes they add up to.
#include <vector>

#include "http/message.hpp"
#include "positions/player_games.hpp"

namespace qm::preparation {

// The style record, or null without games.
http::Json style_json(const std::vector<positions::PlayerGame>& games);

}  // namespace qm::preparation
