#pragma once
// The standings of a tournament from its games: points, tie-breaks, performance, and the cross
// table when everybody met everybody equally often.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::games {

struct TournamentGame {
  std::int64_t id = 0;
  std::string white, black;
  std::optional<int> whiteElo, blackElo;
  std::string result;  // "1-0", "0-1" or "1/2-1/2"; other games do not count
  std::string round;
};

struct Standing {
  std::string name;  // the spelling used most often
  std::optional<int> elo;
  double points = 0;
  int games = 0, wins = 0, draws = 0, losses = 0;
  double sb = 0;
  std::optional<int> perf;
};

struct CrossResult {
  std::int64_t id;
  std::string r;  // "1", "½" or "0" from the row player's side
  bool white;
};

struct TournamentTable {
  std::vector<Standing> players;  // rank order
  int rounds = 0;
  int games = 0;
  std::optional<int> avgElo;
  bool roundRobin = false;
  std::vector<std::vector<std::vector<CrossResult>>> cells;  // round robins only: [row][column]
};

// Players are told apart by the name rule. Ties are broken by Sonneborn-Berger, then wins, then name.
TournamentTable tournament_table(const std::vector<TournamentGame>& games);

// FIDE's performance: the average rating of rated opponents plus the difference its table gives
// for the score against them; nothing without a rated opponent.
std::optional<int> fide_performance(double points, const std::vector<int>& opponent_ratings);

}  // namespace qm::games
