/*
 * Builds a player's preparation summary from one copy of their games, sorted newest first. Recent
 * form takes the first ten games with a known result. Style comes from style_json, openings come
 * from per-colour ECO tallies, and an ECO trend splits each colour's games at the year `since`.
 * openings_json is also usable on its own, optionally with opponent rating sums.
 */
#include "preparation/summary.hpp"

#include <algorithm>
#include <map>

#include "preparation/style.hpp"

namespace qm::preparation {

namespace {

using positions::PlayerGame;

// Upper bound on the entries in the form list.
constexpr std::size_t FormGames = 10;

using Tally = positions::ScoreTally;

http::Json text_or_null(const std::optional<std::string>& s) { return s ? http::Json(*s) : http::Json(); }

}  // namespace

// Sorts by date descending, then by id descending. The stable sort keeps equal keys in their
// incoming order.
void sort_newest_first(std::vector<PlayerGame>& games) {
  std::stable_sort(games.begin(), games.end(), [](const PlayerGame& a, const PlayerGame& b) {
    if (a.facts().date != b.facts().date) return a.facts().date > b.facts().date;
    return a.facts().id > b.facts().id;
  });
}

// Games without an ECO code (0) are left out.
http::Json openings_json(const std::vector<PlayerGame>& games, bool opponent_elo) {
  http::Json out = http::Json::object();
  for (const bool white : {true, false}) {
    std::map<std::uint16_t, Tally> by_eco;
    for (const PlayerGame& g : games)
      if (g.white == white && g.facts().eco) by_eco[g.facts().eco].add(g);
    std::vector<std::pair<std::uint16_t, Tally>> rows(by_eco.begin(), by_eco.end());
    // Most played first; the stable sort leaves ties in ascending ECO order, as the map gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.games > b.second.games; });
    http::Json list = http::Json::array();
    for (const auto& [eco, t] : rows) {
      http::Json row = {{"eco", *positions::eco_text(eco)}, {"games", t.games}, {"wins", t.wins}, {"draws", t.draws}, {"losses", t.losses}};
      if (opponent_elo) row["oppEloSum"] = t.opponent_elo_sum, row["oppEloN"] = t.opponent_elo_count;
      list.push_back(std::move(row));
    }
    out[white ? "white" : "black"] = std::move(list);
  }
  return out;
}

http::Json summary_json(std::vector<PlayerGame> games, int since) {
  sort_newest_first(games);
  http::Json form = http::Json::array();
  for (const PlayerGame& g : games) {
    // Stops once ten entries are in. Games with unknown results are skipped below, so they take no
    // slot.
    if (form.size() == FormGames) break;
    if (g.score() < 0) continue;
    // The id is sent as text.
    form.push_back({{"id", std::to_string(g.facts().id)},
                    {"s", g.score()},
                    {"date", text_or_null(positions::date_text(g.facts().date))},
                    {"opp", g.opponent()},
                    {"oppElo", g.opponentElo() ? http::Json(g.opponentElo()) : http::Json()}});
  }
  http::Json trend = {{"since", since}};
  for (const bool white : {true, false}) {
    http::Json recent = http::Json::object(), before = http::Json::object();
    for (const PlayerGame& g : games) {
      // Games lacking an ECO code or a year belong to neither side of the trend.
      if (g.white != white || !g.facts().eco || !g.facts().year()) continue;
      // A year equal to `since` counts as recent: with since 2022, a 2022 game is recent and a
      // 2021 game is before.
      http::Json& side = int(g.facts().year()) >= since ? recent : before;
      const std::string eco = *positions::eco_text(g.facts().eco);
      // Counts the games per ECO code, starting absent codes at 0.
      side[eco] = side.value(eco, 0) + 1;
    }
    trend[white ? "white" : "black"] = {{"recent", std::move(recent)}, {"before", std::move(before)}};
  }
  return {{"form", std::move(form)}, {"style", style_json(games)}, {"openings", openings_json(games, false)}, {"ecoTrend", std::move(trend)}};
}

}  // namespace qm::preparation
