#pragma once
// A player's games across the indexes of a scope: the chosen spellings stand for every name the
// name rule makes one with them, and a game stored in two collections counts once.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "positions/position_query.hpp"

namespace qm::positions {

// The rule keys ("surname,given") of the chosen spellings.
std::vector<std::string> rule_keys(const std::vector<std::string>& names);

struct PlayerGame {
  GameRef game;
  bool white = true;  // the player had White
  const GameFacts& facts() const { return game.facts(); }
  // The opponent's name and rating.
  const std::string& opponent() const { return game.index->names[white ? facts().black : facts().white]; }
  int opponentElo() const { return white ? facts().blackElo : facts().whiteElo; }
  int ownElo() const { return white ? facts().whiteElo : facts().blackElo; }
  // 1, 0.5 or 0 from the player's side; below 0 when the result is unknown.
  double score() const;
};

// Wins, draws and losses over some of a player's games, with the opponents' known ratings.
struct ScoreTally {
  int games = 0, wins = 0, draws = 0, losses = 0;
  long opponent_elo_sum = 0;
  int opponent_elo_count = 0;
  void add(const PlayerGame& g) {
    ++games;
    const double s = g.score();
    wins += s == 1, draws += s == 0.5, losses += s == 0;
    if (const int elo = g.opponentElo()) opponent_elo_sum += elo, ++opponent_elo_count;
  }
};

// The player's games passing `filters` (its players, their colour and the other game filters),
// in index order and by ordinal within each. A game whose key an earlier index holds is left out.
std::vector<PlayerGame> player_games(const std::vector<const CollectionIndex*>& indexes, const Filters& filters);

// The same as a mark per ordinal of each index: what the position questions count.
std::unordered_map<const CollectionIndex*, std::vector<bool>> player_game_marks(const std::vector<const CollectionIndex*>& indexes,
                                                                                const Filters& filters);

}  // namespace qm::positions
