/*
 * Registers the preparation routes: player search, opening summary, repertoire coverage, paged
 * games and the merging of name spellings. Read routes authenticate inside a database read;
 * over_player_games combines that with with_player_indexes and player_games, so each handler
 * receives the filtered games of the chosen player. The merge runs in a transaction, and coverage
 * and merge are registered as heavy work.
 */
#include "preparation/routes.hpp"

#include <algorithm>

#include "auth/session.hpp"
#include "http/fields.hpp"
#include "http/query_fields.hpp"
#include "players/name_search.hpp"
#include "players/rename.hpp"
#include "players/row_cache.hpp"
#include "preparation/coverage.hpp"
#include "preparation/player_request.hpp"
#include "preparation/summary.hpp"
#include "repertoire/repertoires.hpp"

namespace qm::preparation {

namespace {

using http::Json;
using positions::PlayerGame;

// Absent gives the fallback; present text must lie within min..max.
int number_param(const http::Request& req, const char* name, int fallback, int min, int max) {
  const auto text = http::query_text(req.query, name);
  return text ? http::whole_number(*text, name, min, max) : fallback;
}

// An empty name or event, such as the entry at id 0, becomes JSON null.
Json text_or_null(const std::string& s) { return s.empty() ? Json() : Json(s); }

Json game_row(const PlayerGame& g) {
  const positions::GameFacts& f = g.facts();
  const auto& names = g.game.index->names;
  const auto date = positions::date_text(f.date);
  const auto eco = positions::eco_text(f.eco);
  // Ids go out as strings; an Elo of 0 becomes null.
  return {{"id", std::to_string(f.id)},
          {"white", text_or_null(names[f.white])},
          {"whiteElo", f.whiteElo ? Json(f.whiteElo) : Json()},
          {"black", text_or_null(names[f.black])},
          {"blackElo", f.blackElo ? Json(f.blackElo) : Json()},
          {"result", positions::result_text(f.result)},
          {"event", text_or_null(g.game.index->events[f.event])},
          {"gameDate", date ? Json(*date) : Json()},
          {"eco", eco ? Json(*eco) : Json()}};
}

// Runs `f` over the chosen player's games for the signed-in user.
template <class F>
Json over_player_games(app::App& app, http::Request& req, const positions::Filters& filters, F f) {
  // The user is authenticated inside the same read, and out is set from within the index callback
  // before being returned.
  return app.db.read([&](db::Connection& c) {
    const auto user = auth::authenticate(app, c, req).id;
    Json out;
    with_player_indexes(app, c, user, [&](const std::vector<const positions::CollectionIndex*>& indexes) {
      out = f(c, user, positions::player_games(indexes, filters));
    });
    return out;
  });
}

// Blank names are skipped and exact duplicates dropped before counting, so ["A","A"," "] leaves
// one name and fails the 2..100 check.
std::vector<std::string> name_list(const Json& body) {
  if (!body.contains("names") || !body["names"].is_array()) http::fail(400, "bad_request", "'names' must be a list of names.");
  std::vector<std::string> names;
  for (const Json& n : body["names"]) {
    if (!n.is_string() || n.get<std::string>().size() > 200) http::fail(400, "bad_request", "Each name is text of at most 200 characters.");
    std::string name = n.get<std::string>();
    if (name.find_first_not_of(" \t") == std::string::npos) continue;
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  if (names.size() < 2 || names.size() > 100) http::fail(400, "bad_request", "Choose from 2 to 100 different names to merge.");
  return names;
}

}  // namespace

void add_routes(app::App& app) {
  app.router.add("GET", "/api/preparation/players", [&app](http::Request& req) {
    const std::string q = http::query_text(req.query, "q").value_or("").substr(0, 200);
    // Defaults to 20, allowed from 1 to 20000.
    const int limit = number_param(req, "limit", 20, 1, 20000);
    return http::Response::json(app.db.read([&](db::Connection& c) {
      const auto user = auth::authenticate(app, c, req).id;
      Json players = Json::array();
      with_player_indexes(app, c, user, [&](const std::vector<const positions::CollectionIndex*>& indexes) {
        const auto list = players::rows_of(indexes);
        for (const players::PlayerRow& row : list->rows) {
          // Rows keep the order rows_of gives; the loop stops once limit matches have been
          // collected.
          if (int(players.size()) == limit) break;
          if (players::row_matches(row, q)) players.push_back({{"name", row.name}, {"count", row.games}});
        }
      });
      return Json{{"players", std::move(players)}};
    }));
  });

  app.router.add("GET", "/api/preparation/summary", [&app](http::Request& req) {
    const positions::Filters filters = player_filters(req);
    // Openings changed "recently": over the last three calendar years.
    const int since = this_year() - 2;
    return http::Response::json(over_player_games(app, req, filters, [&](db::Connection&, std::int64_t, std::vector<PlayerGame> games) {
      return summary_json(std::move(games), since);
    }));
  });

  app.router.add("GET", "/api/preparation/coverage", [&app](http::Request& req) {
    positions::Filters filters = player_filters(req);
    CoverageAsk ask;
    const auto my_color = http::query_text(req.query, "myColor");
    // An absent myColor fails too, since an empty optional equals neither text.
    if (my_color != "white" && my_color != "black") http::fail(400, "bad_request", "'myColor' is white or black.");
    ask.myWhite = my_color == "white";
    if (const auto first = http::query_text(req.query, "first")) {
      ask.first.emplace();
      for (std::string_view san : http::comma_list(*first)) ask.first->emplace(san);
    }
    if (const auto reply = http::query_text(req.query, "reply")) ask.replies = parse_reply_map(*reply);
    // The opponent has the other colour; a colour chosen for them that is the user's own leaves nothing.
    const positions::Side theirs = ask.myWhite ? positions::Side::Black : positions::Side::White;
    // myColor white makes the opponent Black; color=white for the player then sets none, and the
    // games are cleared while the repertoire options are still returned.
    const bool none = filters.playerSide != positions::Side::Both && filters.playerSide != theirs;
    filters.playerSide = theirs;
    return http::Response::json(over_player_games(app, req, filters, [&](db::Connection& c, std::int64_t user, std::vector<PlayerGame> games) {
      if (none) games.clear();
      std::vector<const repertoire::RepertoirePositions*> reps;
      const auto found = repertoire::active_repertoires(c, user, 0);
      for (const auto& rep : found)
        if (ask.myWhite ? rep.white : rep.black) reps.push_back(rep.positions.get());
      return coverage_json(games, reps, ask);
    }));
  }, http::Work::Heavy);

  app.router.add("GET", "/api/preparation/games", [&app](http::Request& req) {
    const positions::Filters filters = player_filters(req);
    const int page = number_param(req, "page", 1, 1, 1000000), limit = number_param(req, "limit", 50, 1, 200);
    return http::Response::json(over_player_games(app, req, filters, [&](db::Connection&, std::int64_t, std::vector<PlayerGame> games) {
      sort_newest_first(games);
      Json rows = Json::array();
      // page 3 with limit 50 starts at index 100 and lists games 100 to 149; total is the full
      // count, not the page size.
      const std::size_t from = std::size_t(page - 1) * std::size_t(limit);
      for (std::size_t i = from; i < games.size() && i < from + std::size_t(limit); ++i) rows.push_back(game_row(games[i]));
      return Json{{"games", std::move(rows)}, {"total", games.size()}, {"limit", limit}};
    }));
  });

  app.router.add("POST", "/api/players/merge-names", [&app](http::Request& req) {
    const Json body = req.json();
    const std::vector<std::string> names = name_list(body);
    // The target is read with a 200-character cap; an empty or missing target fails.
    const std::string target = http::string_or_empty(body, "target", 200);
    if (target.empty()) http::fail(400, "bad_request", "Say which name to keep: 'target'.");
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      // The rename runs inside the transaction opened above.
      const auto done = players::rename_players(c, auth::authenticate(app, c, req).id, names, target);
      return Json{{"gamesUpdated", done.gamesUpdated},
                  {"collections", done.collections},
                  {"name", target},
                  {"skippedCollections", done.skippedCollections},
                  {"tolvekArchive", false}};
    }));
  }, http::Work::Heavy);
}

}  // namespace qm::preparation
