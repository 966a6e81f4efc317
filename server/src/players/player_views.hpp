#pragma once
// What the players screens show of a player's games: the card and the head-to-head.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "http/message.hpp"
#include "positions/player_games.hpp"

namespace qm::players {

// { total, asWhite, asBlack, wins, draws, losses }
http::Json stats_json(const std::vector<positions::PlayerGame>& games);

// The card without its record: name, stats, peak, eloHistory, openings, firstYear, lastYear.
http::Json card_json(const std::string& name, const std::vector<positions::PlayerGame>& games);

// A's games that B's list holds too, from A's side; `rounds` by game id.
http::Json head_to_head_json(std::vector<positions::PlayerGame> a_games, const std::vector<positions::PlayerGame>& b_games,
                             const std::unordered_map<std::int64_t, std::string>& rounds);

}  // namespace qm::players
