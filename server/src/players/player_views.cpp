/*
 * Turns a player's games into JSON for the card and head-to-head screens. Split tallies scores,
 * and stats_json adds the colour counts. card_json adds the classical rating peak and a monthly
 * history. head_to_head_json keeps only the games both players' lists contain.
 */
#include "players/player_views.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <map>
#include <set>

#include "preparation/summary.hpp"

namespace qm::players {

namespace {

using positions::PlayerGame;

struct Split {
  int wins = 0, draws = 0, losses = 0;
  // Scores other than 1, 0.5 and 0 are counted in none of the three.
  void add(double s) { wins += s == 1, draws += s == 0.5, losses += s == 0; }
  http::Json json() const { return {{"wins", wins}, {"draws", draws}, {"losses", losses}}; }
};

http::Json date_or_null(std::uint32_t date) {
  const auto text = positions::date_text(date);
  return text ? http::Json(*text) : http::Json();
}

}  // namespace

http::Json stats_json(const std::vector<PlayerGame>& games) {
  Split all;
  int white = 0;
  for (const PlayerGame& g : games) all.add(g.score()), white += g.white;
  http::Json out = all.json();
  out["total"] = games.size();
  out["asWhite"] = white;
  // asBlack is the total minus the white games.
  out["asBlack"] = int(games.size()) - white;
  return out;
}

http::Json card_json(const std::string& name, const std::vector<PlayerGame>& games) {
  // The rating of the last classical game of each month.
  std::map<std::uint32_t, std::pair<std::uint32_t, int>> by_month;  // YYYYMM → (date, rating)
  std::optional<std::pair<int, std::uint32_t>> peak;
  std::uint32_t first = 0, last = 0;
  for (const PlayerGame& g : games) {
    const std::uint32_t date = g.facts().date, year = g.facts().year();
    // Years come from every game, rated or not; 0 means no year.
    if (year) first = first ? std::min(first, year) : year, last = std::max(last, year);
    const int elo = g.ownElo();
    if (!elo || g.facts().speed != positions::Speed::Classical) continue;
    // Strictly greater, so among equal peaks the first game in list order keeps the date.
    if (!peak || elo > peak->first) peak = {elo, date};
    // The date is read as YYYYMMDD, so 20230415 falls under month key 202304; a month part of 0
    // gives no point.
    if (date / 100 % 100 == 0) continue;
    auto& month = by_month[date / 100];
    // An equal or later date replaces the point, so the month's last game gives the rating, and
    // same-day games resolve by list order.
    if (date >= month.first) month = {date, elo};
  }
  http::Json history = http::Json::array();
  for (const auto& [month, point] : by_month) {
    char text[8];
    // For key 202304, month / 100 % 10000 is 2023 and month % 100 is 4, which prints "2023-04".
    std::snprintf(text, sizeof text, "%04u-%02u", month / 100 % 10000, month % 100);
    history.push_back({{"month", text}, {"elo", point.second}});
  }
  return {{"name", name},
          {"player", nullptr},
          {"stats", stats_json(games)},
          {"peak", peak ? http::Json{{"elo", peak->first}, {"date", date_or_null(peak->second)}} : http::Json()},
          {"eloHistory", std::move(history)},
          {"openings", preparation::openings_json(games, false)},
          {"firstYear", first ? http::Json(first) : http::Json()},
          {"lastYear", last ? http::Json(last) : http::Json()}};
}

http::Json head_to_head_json(std::vector<PlayerGame> a_games, const std::vector<PlayerGame>& b_games,
                             const std::unordered_map<std::int64_t, std::string>& rounds) {
  std::set<std::pair<const positions::CollectionIndex*, std::uint32_t>> b_set;
  for (const PlayerGame& g : b_games) b_set.insert({g.game.index, g.game.ordinal});
  // Games match by (index, ordinal), so a game counts only when both lists took it from the same
  // index; a_games is a copy, so erasing leaves the caller's list alone.
  std::erase_if(a_games, [&](const PlayerGame& g) { return !b_set.count({g.game.index, g.game.ordinal}); });
  preparation::sort_newest_first(a_games);
  Split all, as_white, as_black;
  http::Json list = http::Json::array();
  for (const PlayerGame& g : a_games) {
    all.add(g.score());
    (g.white ? as_white : as_black).add(g.score());
    const auto& f = g.facts();
    const auto& names = g.game.index->names;
    const auto round = rounds.find(f.id);
    list.push_back({{"id", std::to_string(f.id)},
                    {"gameDate", date_or_null(f.date)},
                    {"aWhite", g.white},
                    {"result", positions::result_text(f.result)},
                    {"event", g.game.index->events[f.event]},
                    {"round", round != rounds.end() ? http::Json(round->second) : http::Json()},
                    {"white", names[f.white]},
                    {"black", names[f.black]}});
  }
  return {{"total", a_games.size()}, {"all", all.json()}, {"aWhite", as_white.json()}, {"aBlack", as_black.json()}, {"games", std::move(list)}};
}

}  // namespace qm::players
