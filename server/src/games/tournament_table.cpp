/*
 * Builds tournament standings from a list of games. Players are merged by name key into people,
 * and each decided game is recorded once as a Counted pair. Points, Sonneborn-Berger, ranking,
 * performance and the cross table are then derived in that order, each pass reading the totals of
 * the one before. Sonneborn-Berger needs every player's final points, and the cross table places
 * its cells by the rank that the sort produces.
 */
#include "games/tournament_table.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

#include "players/name_rule.hpp"

namespace qm::games {

namespace {

// Rating difference for a score of 50 % to 100 % in steps of one percent (FIDE's table); lower
// scores mirror it.
constexpr std::array<int, 51> RatingDifference = {0,   7,   14,  21,  29,  36,  43,  50,  57,  65,  72,  80,  87,  95,  102, 110, 117,
                                                  125, 133, 141, 149, 158, 166, 175, 184, 193, 202, 211, 220, 230, 240, 251, 262, 273,
                                                  284, 296, 309, 322, 336, 351, 366, 383, 401, 422, 444, 470, 501, 538, 589, 677, 800};

// Running totals for one merged player; spellings counts each written form of the name so that the
// most frequent form can be shown.
struct Player {
  std::map<std::string, int> spellings;
  std::optional<int> elo;
  double points = 0;
  int games = 0, wins = 0, draws = 0, losses = 0;
  std::vector<int> opponent_ratings;
  // Points scored only in games where the opponent's rating was known; this is the score passed to
  // fide_performance.
  double rated_points = 0;
};

struct Counted {
  std::size_t white, black;
  double white_points;
  const TournamentGame* game;
};

std::optional<double> white_points(const std::string& result) {
  if (result == "1-0") return 1.0;
  if (result == "0-1") return 0.0;
  if (result == "1/2-1/2") return 0.5;
  return std::nullopt;
}

// On equal counts max_element keeps the first maximum, and the map orders its keys, so the
// alphabetically smaller spelling wins.
std::string most_used(const std::map<std::string, int>& spellings) {
  return std::max_element(spellings.begin(), spellings.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
}

// Reads only leading digits: "3.1" gives 3 and "R5" gives 0. It stops once n passes 100000.
int round_number(const std::string& round) {
  int n = 0;
  for (char c : round) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 100000) break;
  }
  return n;
}

std::string as_text(double points) { return points == 1 ? "1" : points == 0 ? "0" : "\u00bd"; }

}  // namespace

std::optional<int> fide_performance(double points, const std::vector<int>& opponent_ratings) {
  if (opponent_ratings.empty()) return std::nullopt;
  const double average = std::accumulate(opponent_ratings.begin(), opponent_ratings.end(), 0.0) / double(opponent_ratings.size());
  // The score becomes a rounded percentage, e.g. 6.5 of 9 is 72.2, which rounds to 72 and gives
  // 166 from the table.
  const int percent = int(std::lround(points / double(opponent_ratings.size()) * 100));
  // Below 50 the table is read mirrored, so 0 % gives -800.
  const int difference = percent >= 50 ? RatingDifference[std::size_t(percent - 50)] : -RatingDifference[std::size_t(50 - percent)];
  return int(std::lround(average)) + difference;
}

TournamentTable tournament_table(const std::vector<TournamentGame>& games) {
  // People whose name keys have the same surname and given parts are one entry, whatever the
  // spelling.
  std::map<players::NameKey, std::size_t, decltype([](const players::NameKey& a, const players::NameKey& b) {
             return std::tie(a.surname, a.given) < std::tie(b.surname, b.given);
           })>
      index;
  std::vector<Player> people;
  const auto player = [&](const std::string& name, const std::optional<int>& elo) {
    auto [it, added] = index.try_emplace(players::name_key(name), people.size());
    if (added) people.emplace_back();
    Player& p = people[it->second];
    ++p.spellings[name];
    // The highest positive rating seen in any game is kept; zero and negative ratings are ignored.
    if (elo && *elo > 0) p.elo = std::max(p.elo.value_or(0), *elo);
    return it->second;
  };

  std::vector<Counted> counted;
  TournamentTable table;
  for (const TournamentGame& g : games) {
    const auto points = white_points(g.result);
    if (!points) continue;
    const std::size_t w = player(g.white, g.whiteElo), b = player(g.black, g.blackElo);
    // A game whose two names map to the same person is not counted.
    if (w == b) continue;
    counted.push_back({w, b, *points, &g});
    // rounds is the highest leading number of any round label. Undecided games were skipped above,
    // so they add no round.
    table.rounds = std::max(table.rounds, round_number(g.round));
  }
  table.games = int(counted.size());

  for (const Counted& c : counted) {
    for (const auto& [me, other, mine] : {std::tuple{c.white, c.black, c.white_points}, std::tuple{c.black, c.white, 1 - c.white_points}}) {
      Player& p = people[me];
      p.points += mine;
      ++p.games;
      // A score of exactly 1 is a win, 0 is a loss, and 0.5 is a draw.
      mine == 1 ? ++p.wins : mine == 0 ? ++p.losses : ++p.draws;
      // Ratings as written on this game's header, so a later rating does not change old results.
      const std::optional<int> rating = other == c.black ? c.game->blackElo : c.game->whiteElo;
      if (rating && *rating > 0) {
        p.opponent_ratings.push_back(*rating);
        p.rated_points += mine;
      }
    }
  }

  std::vector<double> sb(people.size(), 0);
  for (const Counted& c : counted) {
    // Sonneborn-Berger adds each result times the opponent's final points, e.g. two draws against
    // a 5-point player add 5.
    sb[c.white] += c.white_points * people[c.black].points;
    sb[c.black] += (1 - c.white_points) * people[c.white].points;
  }

  std::vector<std::size_t> order(people.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::string> names(people.size());
  for (std::size_t i = 0; i < people.size(); ++i) names[i] = most_used(people[i].spellings);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Player &x = people[a], &y = people[b];
    if (x.points != y.points) return x.points > y.points;
    if (sb[a] != sb[b]) return sb[a] > sb[b];
    if (x.wins != y.wins) return x.wins > y.wins;
    return names[a] < names[b];
  });

  std::vector<std::size_t> rank(people.size());
  // rank maps each person's index to their row, which is used to place cross-table cells.
  for (std::size_t r = 0; r < order.size(); ++r) rank[order[r]] = r;
  int rated = 0;
  long rating_sum = 0;
  for (std::size_t i : order) {
    const Player& p = people[i];
    table.players.push_back({names[i], p.elo, p.points, p.games, p.wins, p.draws, p.losses, sb[i], fide_performance(p.rated_points, p.opponent_ratings)});
    if (p.elo) ++rated, rating_sum += *p.elo;
  }
  if (rated > 0) table.avgElo = int(std::lround(double(rating_sum) / rated));
  // Without numbered rounds, the most games played by anyone stands in for the round count.
  if (table.rounds == 0)
    for (const Player& p : people) table.rounds = std::max(table.rounds, p.games);

  // Everybody met everybody, each pair as often as every other.
  const std::size_t n = people.size();
  std::vector<int> met(n * n, 0);
  for (const Counted& c : counted) ++met[c.white * n + c.black], ++met[c.black * n + c.white];
  // The count for the first pair is the reference that every other ordered pair must equal. A
  // count of zero means those two never met, so the event is no round robin.
  int times = n > 1 ? met[1] : 0;
  table.roundRobin = n > 1 && times > 0;
  for (std::size_t a = 0; a < n && table.roundRobin; ++a)
    for (std::size_t b = 0; b < n; ++b)
      if (a != b && met[a * n + b] != times) table.roundRobin = false;

  if (table.roundRobin) {
    // Cells are indexed by rank, so row i belongs to the i-th entry of players; each player's own
    // diagonal cell stays empty.
    table.cells.assign(n, std::vector<std::vector<CrossResult>>(n));
    for (const Counted& c : counted) {
      // Each game goes into both players' cells, with white set for the side that had the white
      // pieces.
      table.cells[rank[c.white]][rank[c.black]].push_back({c.game->id, as_text(c.white_points), true});
      table.cells[rank[c.black]][rank[c.white]].push_back({c.game->id, as_text(1 - c.white_points), false});
    }
  }
  return table;
}

}  // namespace qm::games
