/*
 * Builds the player report from the games the player appears in, all seen from the player's side.
 * The games are sorted newest first, and several passes follow over the same list. One pass groups
 * opponents by their name-rule key, another tallies colours, years and rating bands for classical
 * games, and a reverse pass walks the dated classical games oldest first to find streaks. Style
 * and openings come from the preparation helpers over the same sorted games.
 */
#include "players/report.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "preparation/style.hpp"
#include "preparation/summary.hpp"

namespace qm::players {

namespace {

using positions::PlayerGame;

// At most this many opponents are listed, taken after sorting by games played.
constexpr std::size_t Rivals = 20;

struct Wdl : positions::ScoreTally {
  http::Json json() const { return {{"games", games}, {"wins", wins}, {"draws", draws}, {"losses", losses}}; }
  // Mean rating of the opponents whose rating is known, rounded to the nearest integer: 2400 and
  // 2501 give 2450.5, which becomes 2451. It is null when no opponent had a rating.
  http::Json avg() const { return opponent_elo_count ? http::Json(std::lround(double(opponent_elo_sum) / opponent_elo_count)) : http::Json(); }
};

http::Json date_or_null(std::uint32_t date) {
  const auto text = positions::date_text(date);
  return text ? http::Json(*text) : http::Json();
}

// Score by rating difference (opponent minus player).
const char* band_of(int diff) {
  // Bands are open below and closed above: -200 and below is "lt-200", -199 to -100 is "-200", -99
  // to 99 is "even", 100 to 199 is "+200", and 200 and up is "gt200".
  if (diff <= -200) return "lt-200";
  if (diff <= -100) return "-200";
  if (diff < 100) return "even";
  if (diff < 200) return "+200";
  return "gt200";
}

struct Streak {
  int len = 0;
  std::uint32_t from = 0, to = 0;
  http::Json json() const { return {{"len", len}, {"from", date_or_null(from)}, {"to", date_or_null(to)}}; }
};

// The longest run of games passing `in`, and the one running at the end.
struct Runs {
  Streak best, now;
  // A game that fails resets the current run. best is copied only when the current run becomes
  // strictly longer, so for pass, pass, fail, pass, pass the first run stays best and now ends at
  // length 2.
  void add(bool in, std::uint32_t date) {
    if (!in) {
      now = {};
      return;
    }
    if (!now.len) now.from = date;
    ++now.len, now.to = date;
    if (now.len > best.len) best = now;
  }
};

}  // namespace

http::Json report_json(std::vector<PlayerGame> games) {
  preparation::sort_newest_first(games);
  std::set<std::string> names;
  // The player's own spellings, taken from whichever side the player had in each game.
  for (const PlayerGame& g : games) names.insert(g.game.index->names[g.white ? g.facts().white : g.facts().black]);

  // Opponents by the name rule, named by their most used spelling.
  struct Rival {
    Wdl wdl;
    std::map<std::string, int> spellings;
    http::Json list = http::Json::array();
  };
  std::unordered_map<std::string, Rival> rivals;
  for (const PlayerGame& g : games) {
    const auto& f = g.facts();
    const std::uint32_t opp = g.white ? f.black : f.white;
    // Opponents are grouped by name-rule key, not by spelling, and an opponent whose key is empty
    // is left out of the rivals.
    const std::string& key = g.game.index->name_games().keys[opp];
    if (key.empty()) continue;
    Rival& r = rivals[key];
    r.wdl.add(g);
    // Counts each spelling of this opponent; name_of shows the most frequent one.
    ++r.spellings[g.opponent()];
    r.list.push_back({{"id", std::to_string(f.id)}, {"date", date_or_null(f.date)}, {"white", g.white}, {"result", positions::result_text(f.result)},
                      {"event", g.game.index->events[f.event]}});
  }
  std::vector<Rival*> order;
  for (auto& [key, r] : rivals) order.push_back(&r);
  // max_element returns the first of equal maxima and std::map iterates alphabetically, so a tie
  // goes to the alphabetically smallest spelling.
  const auto name_of = [](const Rival& r) {
    return std::max_element(r.spellings.begin(), r.spellings.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
  };
  // Most games first, and name as the tiebreak, which keeps the order stable across unordered_map
  // iteration.
  std::sort(order.begin(), order.end(), [&](const Rival* a, const Rival* b) {
    return a->wdl.games != b->wdl.games ? a->wdl.games > b->wdl.games : name_of(*a) < name_of(*b);
  });
  http::Json rival_rows = http::Json::array();
  for (std::size_t i = 0; i < order.size() && i < Rivals; ++i) {
    http::Json row = order[i]->wdl.json();
    row["name"] = name_of(*order[i]);
    row["avgElo"] = order[i]->wdl.avg();
    row["list"] = order[i]->list;
    rival_rows.push_back(std::move(row));
  }

  std::map<std::string, Wdl> bands;
  int band_games = 0;
  Wdl as_white, as_black;
  std::map<std::uint32_t, Wdl> years;
  for (const PlayerGame& g : games) {
    (g.white ? as_white : as_black).add(g);
    if (g.facts().year()) years[g.facts().year()].add(g);
    // A game counts toward a band only if it is classical, both ratings are known and it has a
    // result; a negative score marks a game with no result.
    if (g.facts().speed == positions::Speed::Classical && g.ownElo() && g.opponentElo() && g.score() >= 0) {
      bands[band_of(g.opponentElo() - g.ownElo())].add(g);
      ++band_games;
    }
  }
  http::Json band_rows = http::Json::array();
  // All five bands are answered in a fixed order. A band with no games still appears, with zero
  // counts, because bands[key] creates it.
  for (const char* key : {"lt-200", "-200", "even", "+200", "gt200"}) {
    http::Json row = bands[key].json();
    row["key"] = key;
    band_rows.push_back(std::move(row));
  }

  // Streaks over the dated classical games with a result, oldest first.
  Runs unbeaten, wins, winless;
  int streak_games = 0;
  std::uint32_t last = 0;
  // games is newest first, so the reverse iterators walk from the oldest game.
  for (auto it = games.rbegin(); it != games.rend(); ++it) {
    const double s = it->score();
    const std::uint32_t date = it->facts().date;
    if (s < 0 || !date || it->facts().speed != positions::Speed::Classical) continue;
    ++streak_games, last = date;
    // A score above 0 (a win or a 0.5 draw) continues the unbeaten run, only 1 continues the wins
    // run, and anything below 1 continues the winless run.
    unbeaten.add(s > 0, date), wins.add(s == 1, date), winless.add(s < 1, date);
  }

  http::Json year_rows = http::Json::array();
  for (const auto& [year, wdl] : years) {
    http::Json row = wdl.json();
    row["year"] = year;
    year_rows.push_back(std::move(row));
  }
  const auto colour = [](const Wdl& w) {
    http::Json row = w.json();
    row["avgOpp"] = w.avg();
    return row;
  };
  // withTolvek is always answered as false.
  return {{"total", games.size()},
          {"names", names},
          {"withTolvek", false},
          {"rivals", std::move(rival_rows)},
          {"bandGames", band_games},
          {"bands", std::move(band_rows)},
          {"streaks",
           {{"games", streak_games},
            {"unbeaten", unbeaten.best.json()},
            {"wins", wins.best.json()},
            {"winless", winless.best.json()},
            {"current", {{"wins", wins.now.len}, {"unbeaten", unbeaten.now.len}, {"winless", winless.now.len}, {"last", date_or_null(last)}}}}},
          {"colors", {{"white", colour(as_white)}, {"black", colour(as_black)}}},
          {"years", std::move(year_rows)},
          {"style", preparation::style_json(games)},
          {"openings", preparation::openings_json(games, true)}};
}

}  // namespace qm::players
