/*
 * Builds a player's style record from results, ratings, ply counts and ECO codes alone. One pass
 * over the games tallies decisive results, draws, game lengths, scores by colour and classical
 * scores against opponents at least 100 points apart. Opening breadth is counted separately per
 * colour. The notes are then read off these tallies, each behind a minimum number of games.
 */
#include "preparation/style.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace qm::preparation {

namespace {

using positions::PlayerGame;

// A running count of games and points; percent() is 0 rather than a division by zero when there
// are no games.
struct Score {
  int games = 0;
  double points = 0;
  void add(double s) { ++games, points += s; }
  double percent() const { return games ? 100.0 * points / games : 0; }
};

// Rounded whole percent, 0 when `whole` is 0: for example 2 of 3 gives 67.
int percent_of(int part, int whole) { return whole ? int(std::lround(100.0 * part / whole)) : 0; }

// The fewest ECO codes that make up 80 % of the games with that colour.
std::optional<int> breadth(const std::vector<PlayerGame>& games, bool white) {
  std::map<std::uint16_t, int> counts;
  int total = 0;
  for (const PlayerGame& g : games)
    if (g.white == white && g.facts().eco) ++counts[g.facts().eco], ++total;
  if (!total) return std::nullopt;
  std::vector<int> sorted;
  for (const auto& [eco, n] : counts) sorted.push_back(n);
  std::sort(sorted.rbegin(), sorted.rend());
  int codes = 0, sum = 0;
  while (sum * 5 < total * 4) sum += sorted[std::size_t(codes++)];
  return codes;
}

// Null when no game fell into this group, so the client sees no score rather than 0.
http::Json score_json(const Score& s) { return s.games ? http::Json{{"score", int(std::lround(s.percent()))}, {"games", s.games}} : http::Json(); }

}  // namespace

http::Json style_json(const std::vector<PlayerGame>& games) {
  if (games.empty()) return nullptr;
  int known = 0, decisive = 0, draws = 0, short_draws = 0, long_games = 0, with_moves = 0;
  long moves_sum = 0;
  Score stronger, weaker, as_white, as_black;
  for (const PlayerGame& g : games) {
    const double s = g.score();
    // Full moves rounded up from plies, so 41 plies give 21 moves.
    const int moves = (g.facts().plies + 1) / 2;
    if (moves > 0) ++with_moves, moves_sum += moves, long_games += moves >= 60;
    // A game with an unknown (negative) score still counts towards game length, which was tallied
    // above, but not towards any result.
    if (s < 0) continue;
    ++known;
    // Wins and losses both count as decisive.
    decisive += s != 0.5;
    // A short draw needs a known length of under 26 moves.
    if (s == 0.5) ++draws, short_draws += moves > 0 && moves < 26;
    (g.white ? as_white : as_black).add(s);
    const int own = g.ownElo(), opp = g.opponentElo();
    // Only classical games in which both ratings are known (non-zero) count against stronger or
    // weaker opponents.
    if (g.facts().speed == positions::Speed::Classical && own && opp) {
      if (opp - own >= 100) stronger.add(s);
      if (own - opp >= 100) weaker.add(s);
    }
  }
  const auto bw = breadth(games, true), bb = breadth(games, false);
  // Average moves rounded to one decimal: 1234 moves over 40 games is 30.85, and ×10 rounded /10
  // gives 30.9.
  const double avg = with_moves ? std::round(10.0 * double(moves_sum) / with_moves) / 10 : 0;
  const int decisive_pct = percent_of(decisive, known), short_pct = percent_of(short_draws, draws), long_pct = percent_of(long_games, with_moves);

  // Notes need enough games to mean something.
  http::Json notes = http::Json::array();
  const auto note = [&](bool on, const char* id) {
    if (on) notes.push_back(id);
  };
  note(known >= 10 && decisive_pct >= 75, "fighter");
  note(known >= 10 && decisive_pct <= 35, "drawish");
  const int white_games = as_white.games, black_games = as_black.games;
  // Breadth notes need at least 10 known-result games with that colour, even though breadth itself
  // counts every game with that colour that has an ECO code.
  note(bw && white_games >= 10 && *bw <= 2, "narrowWhite");
  note(bw && white_games >= 10 && *bw >= 10, "wideWhite");
  note(bb && black_games >= 10 && *bb <= 2, "narrowBlack");
  note(bb && black_games >= 10 && *bb >= 10, "wideBlack");
  note(stronger.games >= 5 && stronger.percent() >= 45, "giantKiller");
  note(weaker.games >= 5 && weaker.percent() <= 60, "dropsVsWeaker");
  note(white_games >= 5 && black_games >= 5 && as_white.percent() - as_black.percent() >= 20, "muchBetterWhite");
  // Set whenever the black score is not below the white score, ties included.
  note(white_games >= 5 && black_games >= 5 && as_black.percent() >= as_white.percent(), "blackAsGood");
  note(draws >= 5 && short_pct >= 50, "shortDraws");
  note(with_moves >= 10 && long_pct >= 25, "marathon");
  note(with_moves >= 10 && avg < 30, "quickGames");

  const auto codes = [](const std::optional<int>& n) { return n ? http::Json{{"codes", *n}} : http::Json(); };
  // Each section is null when its tallies are empty, rather than holding zeros.
  return {{"games", int(games.size())},
          {"decisive", known ? http::Json(decisive_pct) : http::Json()},
          {"breadthWhite", codes(bw)},
          {"breadthBlack", codes(bb)},
          {"vsStronger", score_json(stronger)},
          {"vsWeaker", score_json(weaker)},
          {"length", with_moves ? http::Json{{"avg", avg}, {"games", with_moves}, {"shortDraws", short_pct}, {"long", long_pct}} : http::Json()},
          {"notes", std::move(notes)}};
}

}  // namespace qm::preparation
