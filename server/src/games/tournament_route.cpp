// The tournament table of the event a game belongs to, from the games of its collection.
#include "games/event_run.hpp"
#include "games/game_access.hpp"
#include "games/routes.hpp"
#include "games/tournament_table.hpp"

namespace qm::games {

namespace {

// More than this many games of one event are not read.
constexpr int MaxGames = 10000;

// Question marks, hyphens and dashes name no event.
bool is_set(const std::optional<std::string>& text) { return text && text->find_first_not_of(" ?-\xE2\x80\x94") != std::string::npos; }

// A missing rating or performance becomes JSON null instead of being left out.
http::Json optional_json(const std::optional<int>& v) { return v ? http::Json(*v) : http::Json(); }

// Converts the table field by field; cells stays an empty array unless tournament_table found a
// round robin.
http::Json table_json(const TournamentTable& t) {
  http::Json players = http::Json::array();
  for (const Standing& s : t.players)
    players.push_back({{"name", s.name}, {"elo", optional_json(s.elo)}, {"points", s.points}, {"games", s.games}, {"wins", s.wins},
                       {"draws", s.draws}, {"losses", s.losses}, {"sb", s.sb}, {"perf", optional_json(s.perf)}});
  http::Json cells = http::Json::array();
  for (const auto& row : t.cells) {
    http::Json r = http::Json::array();
    for (const auto& cell : row) {
      http::Json results = http::Json::array();
      // Game ids are sent as strings; each cell lists every counted game between the row player
      // and the column player.
      for (const CrossResult& x : cell) results.push_back({{"id", std::to_string(x.id)}, {"r", x.r}, {"white", x.white}});
      r.push_back(std::move(results));
    }
    cells.push_back(std::move(r));
  }
  return {{"players", players}, {"cells", cells}, {"rounds", t.rounds}, {"games", t.games}, {"avgElo", optional_json(t.avgElo)},
          {"kind", t.roundRobin ? "roundRobin" : "swiss"}};
}

}  // namespace

void add_tournament_route(app::App& app) {
  app.router.add("GET", "/api/games/{id}/tournament", [&app](http::Request& req) {
    return with_game_role(app, req, collections::Role::Reader, [](db::Connection& c, std::int64_t id, std::int64_t) {
      // Event and site may be NULL; a missing date reads as an empty string.
      const db::Result g = c.exec("SELECT collection_id, event, site, coalesce(game_date, '') FROM games WHERE id = $1", {std::to_string(id)});
      const std::optional<std::string> event = g.opt_text(0, 1), site = g.opt_text(0, 2);
      // is_set refuses NULL and any text made only of spaces, question marks, hyphens or dash
      // bytes, e.g. "?" or "-".
      if (!is_set(event)) http::fail(400, "no_event", "This game has no tournament.");
      // Only decided games of the same event in the same collection count. One row past MaxGames
      // is read only to learn whether the list was cut.
      const db::Result r = c.exec(
          "SELECT id, coalesce(white, ''), coalesce(black, ''), white_elo, black_elo, result, coalesce(round, ''), coalesce(game_date, '') "
          "FROM games WHERE collection_id = $1 AND event = $2 AND deleted_at IS NULL AND result IN ('1-0', '0-1', '1/2-1/2') "
          "ORDER BY game_date, id LIMIT " + std::to_string(MaxGames + 1),
          {g.text(0, 0), *event});
      const int rows = std::min(r.rows(), MaxGames);
      std::vector<std::string> dates;
      for (int i = 0; i < rows; ++i) dates.push_back(r.text(i, 7));
      std::vector<TournamentGame> games;
      std::string from, to;
      // edition_of decides which of the read rows are used, given their dates and this game's own
      // date; its indices address both dates and r.
      for (std::size_t i : edition_of(dates, g.text(0, 3))) {
        const int row = int(i);
        const auto elo = [&](int col) { return r.opt_int64(row, col) ? std::optional<int>(int(*r.opt_int64(row, col))) : std::nullopt; };
        games.push_back({r.int64(row, 0), r.text(row, 1), r.text(row, 2), elo(3), elo(4), r.text(row, 5), r.text(row, 6)});
        // Only dates that pgn_day accepts widen from and to, and they are compared as text.
        if (pgn_day(dates[i])) {
          if (from.empty() || dates[i] < from) from = dates[i];
          if (to.empty() || dates[i] > to) to = dates[i];
        }
      }
      http::Json answer = table_json(tournament_table(games));
      answer["event"] = *event;
      answer["site"] = is_set(site) ? http::Json(*site) : http::Json();
      answer["from"] = from.empty() ? http::Json() : http::Json(from);
      answer["to"] = to.empty() ? http::Json() : http::Json(to);
      const std::string chosen = g.text(0, 3);
      answer["year"] = chosen.size() >= 4 && chosen.find_first_not_of("0123456789") >= 4 ? http::Json(std::stoi(chosen.substr(0, 4))) : http::Json();
      // True when more than MaxGames rows came back, meaning some games of the event were left
      // out.
      answer["truncated"] = r.rows() > MaxGames;
      return http::Response::json(answer);
    });
  });
}

}  // namespace qm::games
