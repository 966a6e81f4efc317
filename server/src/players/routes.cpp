/*
 * HTTP routes over the per-user player list that rows_of derives from the user's position indexes.
 * They cover the paged index, duplicate groups, build status and rebuild, merging list entries by
 * renaming their spellings in games, head-to-head and player cards. Most handlers go through
 * over_list, which authenticates, obtains the user's indexes and list, and runs inside a single
 * read. The merge route reads the spellings in one read and then renames in a separate
 * transaction.
 */
#include "players/routes.hpp"

#include <algorithm>
#include <chrono>

#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/game_rows.hpp"
#include "http/fields.hpp"
#include "http/query_fields.hpp"
#include "players/duplicate_groups.hpp"
#include "players/index_job.hpp"
#include "players/index_query.hpp"
#include "players/name_search.hpp"
#include "players/player_views.hpp"
#include "players/records.hpp"
#include "players/rename.hpp"
#include "players/row_cache.hpp"
#include "positions/position_index.hpp"
#include "positions/scope.hpp"
#include "preparation/player_request.hpp"

namespace qm::players {

namespace {

using http::Json;
using Indexes = std::vector<const positions::CollectionIndex*>;

// Milliseconds since the system clock epoch, the form updatedAt is answered in.
std::int64_t millis(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Joins the list's row and appearance counts with the shared state of the rebuild job; error is
// null when the job reports none.
Json state_json(const PlayerList& list) {
  const JobState job = job_state();
  return {{"rows", list.rows.size()},
          {"games", list.appearances},
          {"updatedAt", millis(list.builtAt)},
          {"running", job.running},
          {"error", job.error ? Json(*job.error) : Json()}};
}

// Runs `f` with the user's player list and its indexes.
template <class F>
Json over_list(app::App& app, const http::Request& req, F f) {
  // f gets the connection, the whole user, the indexes and the list built from them. out stays
  // null if with_player_indexes never calls back.
  return app.db.read([&](db::Connection& c) {
    const auto user = auth::authenticate(app, c, req);
    Json out;
    preparation::with_player_indexes(app, c, user.id, [&](const Indexes& indexes) { out = f(c, user, indexes, *rows_of(indexes)); });
    return out;
  });
}

void require_admin(const auth::User& user) {
  if (!user.isSystemAdmin) http::fail(403, "forbidden", "Only administrators may do this.");
}

// Linear search by row_id; it returns nullptr rather than failing, so each caller chooses its own
// error.
const PlayerRow* row_by_id(const PlayerList& list, const std::string& id) {
  const auto it = std::find_if(list.rows.begin(), list.rows.end(), [&](const PlayerRow& r) { return row_id(r) == id; });
  return it == list.rows.end() ? nullptr : &*it;
}

// A player named by those of `id`, `fideId` and `name` the request gives: its spellings.
std::optional<std::vector<std::string>> player_named(const http::Request& req, const PlayerList& list, const std::string& prefix) {
  // With prefix "a" the parameters are aId, aFideId and aName; with an empty prefix they are id,
  // fideId and name. id wins and gives 404 when unknown. An all-digit fideId collects the names of
  // every row carrying it, and falls through to name when no row matches. name is cut to 200
  // characters.
  const auto text = [&](const char* name) { return http::query_text(req.query, (prefix + name).c_str()); };
  if (const auto id = text(prefix.empty() ? "id" : "Id")) {
    const PlayerRow* row = row_by_id(list, *id);
    if (!row) http::fail(404, "not_found", "No such player.");
    return std::vector<std::string>{row->name};
  }
  if (const auto fide = text(prefix.empty() ? "fideId" : "FideId"); fide && fide->find_first_not_of("0123456789") == std::string::npos) {
    std::vector<std::string> names;
    for (const PlayerRow& row : list.rows)
      if (row.fideId && std::to_string(row.fideId) == *fide) names.push_back(row.name);
    if (!names.empty()) return names;
  }
  if (const auto name = text(prefix.empty() ? "name" : "Name")) return std::vector<std::string>{name->substr(0, 200)};
  return std::nullopt;
}

std::vector<positions::PlayerGame> games_of(const Indexes& indexes, const std::vector<std::string>& names) {
  positions::Filters f;
  f.players = names;
  return positions::player_games(indexes, f);
}

// Looks up rounds in one query. Games whose round is NULL are absent from the map.
std::unordered_map<std::int64_t, std::string> rounds_of(db::Connection& c, const std::vector<positions::PlayerGame>& games) {
  std::vector<std::int64_t> ids;
  for (const auto& g : games) ids.push_back(g.facts().id);
  std::unordered_map<std::int64_t, std::string> out;
  const auto r = c.exec("SELECT id, round FROM games WHERE id = ANY($1::bigint[]) AND round IS NOT NULL", {collections::id_array(ids)});
  for (int i = 0; i < r.rows(); ++i) out[r.int64(i, 0)] = r.text(i, 1);
  return out;
}

// Accepts a string or an unsigned number, which is turned into its decimal text; any other JSON
// type is answered with 400.
std::string id_text(const Json& v, const char* field) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
  http::fail(400, "bad_request", std::string("'") + field + "' must be a player id.");
}

}  // namespace

void add_routes(app::App& app) {
  // The links are loaded on each request. total counts every row that index_rows keeps, and the
  // page is the slice from offset holding at most limit rows.
  app.router.add("GET", "/api/players/index", [&app](http::Request& req) {
    const IndexAsk ask = index_ask(req);
    return http::Response::json(over_list(app, req, [&](db::Connection& c, const auth::User&, const Indexes&, const PlayerList& list) {
      const RecordLinks links = load_links(c);
      const auto rows = index_rows(list.rows, ask, links);
      Json page = Json::array();
      for (std::size_t i = std::size_t(ask.offset); i < rows.size() && page.size() < std::size_t(ask.limit); ++i)
        page.push_back(row_json(*rows[i], links.link_of(*rows[i])));
      return Json{{"players", std::move(page)}, {"total", rows.size()}, {"index", state_json(list)}};
    }));
  });

  app.router.add("GET", "/api/players/index/duplicates", [&app](http::Request& req) {
    const std::string q = http::query_text(req.query, "q").value_or("").substr(0, 200);
    const auto min_text = http::query_text(req.query, "minGames"), limit_text = http::query_text(req.query, "limit");
    // minGames is raised to at least 1 even though 0 passes validation; limit runs from 1 to 1000
    // and defaults to 200.
    const int min_games = std::max(1, min_text ? http::whole_number(*min_text, "minGames", 0, 1000000000) : 1);
    const int limit = limit_text ? http::whole_number(*limit_text, "limit", 1, 1000) : 200;
    return http::Response::json(over_list(app, req, [&](db::Connection& c, const auth::User&, const Indexes&, const PlayerList& list) {
      const RecordLinks links = load_links(c);
      Json groups = Json::array();
      std::size_t total = 0;
      // Groups with no row matching q are skipped. After limit groups are filled, the loop keeps
      // running only to count total.
      for (const DuplicateGroup& g : duplicate_groups(list.rows, min_games)) {
        if (!q.empty() && std::none_of(g.rows.begin(), g.rows.end(), [&](const PlayerRow* r) { return row_matches(*r, q); })) continue;
        ++total;
        if (groups.size() == std::size_t(limit)) continue;
        Json rows = Json::array();
        for (const PlayerRow* r : g.rows) rows.push_back(row_json(*r, links.link_of(*r)));
        groups.push_back({{"key", g.key}, {"players", std::move(rows)}});
      }
      return Json{{"groups", std::move(groups)}, {"total", total}, {"index", state_json(list)}};
    }));
  });

  app.router.add("GET", "/api/players/index/status", [&app](http::Request& req) {
    return http::Response::json(
        over_list(app, req, [&](db::Connection&, const auth::User&, const Indexes&, const PlayerList& list) { return state_json(list); }));
  });

  // Only administrators may rebuild. The collection ids come from the user's own player
  // collections. The answer is always 202 with running set, and started tells whether
  // start_rebuild began a new job.
  app.router.add("POST", "/api/players/index/rebuild", [&app](http::Request& req) {
    std::vector<std::int64_t> ids;
    app.db.read([&](db::Connection& c) {
      const auto user = auth::authenticate(app, c, req);
      require_admin(user);
      for (const auto& used : positions::player_collections(c, user.id)) ids.push_back(used.id);
    });
    const bool started = start_rebuild(std::move(ids), [&app](std::int64_t id) { app.positions->rebuild(id); });
    return http::Response::json({{"running", true}, {"started", started}}, 202);
  });

  // Everything is checked before any database work: a targetId, 1 to 100 sourceIds, no source
  // equal to the target, and an optional name that is not blank.
  app.router.add("POST", "/api/players/index/merge", [&app](http::Request& req) {
    const Json body = req.json();
    if (!body.contains("targetId")) http::fail(400, "bad_request", "'targetId' names the player to keep.");
    const std::string target_id = id_text(body["targetId"], "targetId");
    if (!body.contains("sourceIds") || !body["sourceIds"].is_array() || body["sourceIds"].empty() || body["sourceIds"].size() > 100)
      http::fail(400, "bad_request", "'sourceIds' lists from 1 to 100 players to merge into the target.");
    std::vector<std::string> source_ids;
    for (const Json& v : body["sourceIds"]) source_ids.push_back(id_text(v, "sourceIds"));
    if (std::find(source_ids.begin(), source_ids.end(), target_id) != source_ids.end())
      http::fail(400, "bad_request", "A player cannot be merged into itself.");
    const auto name = http::opt_string(body, "name", 200);
    if (name && name->empty()) http::fail(400, "bad_request", "The merged name cannot be blank.");
    // Read who the ids are first; the renaming then takes its own transaction.
    std::vector<std::string> spellings;
    std::string final_name;
    // The target and every source must be in the caller's list, or the request ends with 404
    // before anything is renamed. The new name defaults to the target row's displayed name.
    app.db.read([&](db::Connection& c) {
      const auto user = auth::authenticate(app, c, req);
      require_admin(user);
      preparation::with_player_indexes(app, c, user.id, [&](const Indexes& indexes) {
        const auto list = rows_of(indexes);
        const PlayerRow* target = row_by_id(*list, target_id);
        if (!target) http::fail(404, "not_found", "No such player: " + target_id + ".");
        final_name = name.value_or(target->name);
        for (const auto& [spelling, games] : target->spellings) spellings.push_back(spelling);
        for (const std::string& id : source_ids) {
          const PlayerRow* source = row_by_id(*list, id);
          if (!source) http::fail(404, "not_found", "No such player: " + id + ".");
          for (const auto& [spelling, games] : source->spellings) spellings.push_back(spelling);
        }
      });
    });
    // The target's own spellings are passed along too; rename_players drops those equal to
    // final_name and changes only collections this user may edit.
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const auto done = rename_players(c, auth::authenticate(app, c, req).id, spellings, final_name);
      return Json{{"gamesUpdated", done.gamesUpdated}, {"name", final_name}};
    }));
  }, http::Work::Heavy);

  app.router.add("GET", "/api/players/head-to-head", [&app](http::Request& req) {
    return http::Response::json(over_list(app, req, [&](db::Connection& c, const auth::User&, const Indexes& indexes, const PlayerList& list) {
      // B is optional: without it b_games is empty. Rounds are fetched for A's games only.
      const auto a = player_named(req, list, "a"), b = player_named(req, list, "b");
      if (!a) http::fail(400, "bad_request", "Name player A: aId, aFideId or aName.");
      const auto a_games = games_of(indexes, *a);
      const auto b_games = b ? games_of(indexes, *b) : std::vector<positions::PlayerGame>();
      return head_to_head_json(a_games, b_games, rounds_of(c, a_games));
    }));
  });

  app.router.add("GET", "/api/players/card", [&app](http::Request& req) {
    return http::Response::json(over_list(app, req, [&](db::Connection& c, const auth::User&, const Indexes& indexes, const PlayerList& list) {
      const auto names = player_named(req, list, "");
      if (!names) http::fail(400, "bad_request", "Name the player: id, fideId or name.");
      const auto games = games_of(indexes, *names);
      // The most used spelling names the player, as in the list.
      const auto keys = positions::rule_keys({names->front()});
      const auto row = std::find_if(list.rows.begin(), list.rows.end(), [&](const PlayerRow& r) { return !keys.empty() && r.key == keys.front(); });
      const std::string shown = row != list.rows.end() ? row->name : names->front();
      Json card = card_json(shown, games);
      // The record: by the FIDE id asked for, else the one the name links to.
      std::optional<Record> record;
      // A fideId that parses but has no record leaves record empty, so the row's link is tried
      // next; load_record answers 404 if the linked record is gone.
      if (const auto fide = http::query_text(req.query, "fideId"))
        if (const auto id = collections::parse_id(*fide)) record = record_by_fide(c, *id);
      if (!record && row != list.rows.end()) {
        const RecordLinks links = load_links(c);
        if (const RecordLink* link = links.link_of(*row)) record = load_record(c, link->id);
      }
      if (record) card["player"] = record->json;
      return card;
    }));
  });
}

}  // namespace qm::players
