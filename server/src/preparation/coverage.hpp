#pragma once
// How well the user's repertoire for one colour meets an opponent's games: each game's first
// moves are walked against the repertoire, transpositions included, until the opponent plays a
// move it does not answer (a gap), it ends (end), or the user's side leaves it.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "http/message.hpp"
#include "positions/player_games.hpp"
#include "repertoire/repertoire_positions.hpp"

namespace qm::preparation {

struct CoverageAsk {
  bool myWhite = true;
  std::optional<std::set<std::string>> first;             // White: the followed first moves
  std::map<std::string, std::set<std::string>> replies;  // Black: per White first move, the followed replies
};

// The opponent's games with the colour opposite to the user's, and the user's repertoires of that colour.
http::Json coverage_json(const std::vector<positions::PlayerGame>& games, const std::vector<const repertoire::RepertoirePositions*>& reps,
                         const CoverageAsk& ask);

// "e4:e5|c5,d4:Nf6" → { e4: {e5, c5}, d4: {Nf6} }; 400 for anything else.
std::map<std::string, std::set<std::string>> parse_reply_map(const std::string& text);

}  // namespace qm::preparation
