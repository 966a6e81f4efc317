#pragma once
// The preparation summary of a player's games: recent form, style, openings per colour, and how
// the openings changed since a year.
#include <vector>

#include "http/message.hpp"
#include "positions/player_games.hpp"

namespace qm::preparation {

// Latest games first: unknown dates last, then the newest record.
void sort_newest_first(std::vector<positions::PlayerGame>& games);

// { white: [...], black: [...] } of { eco, games, wins, draws, losses }, most played first; with
// `opponent_elo`, each also sums the opponents' known ratings (oppEloSum, oppEloN).
http::Json openings_json(const std::vector<positions::PlayerGame>& games, bool opponent_elo);

// { form, style, openings, ecoTrend } with the trend split at `since`.
http::Json summary_json(std::vector<positions::PlayerGame> games, int since);

}  // namespace qm::preparation
