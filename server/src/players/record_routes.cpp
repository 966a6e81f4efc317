// Player records: reading, searching, following, aliases, merging two records, FIDE history.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/game_rows.hpp"
#include "http/fields.hpp"
#include "http/query_fields.hpp"
#include "players/fide_load.hpp"
#include "players/player_views.hpp"
#include "players/records.hpp"
#include "players/rename.hpp"
#include "players/report.hpp"
#include "players/routes.hpp"
#include "preparation/player_request.hpp"
#include "preparation/summary.hpp"
#include "repertoire/repertoires.hpp"

namespace qm::players {

namespace {

using http::Json;
using Indexes = std::vector<const positions::CollectionIndex*>;

// Reads an optional whole-number query parameter. When it is absent the fallback is returned
// unchecked, so each caller passes a fallback that already lies within [min, max], such as 20
// within 1..100.
int number_param(const http::Request& req, const char* name, int fallback, int min, int max) {
  const auto text = http::query_text(req.query, name);
  return text ? http::whole_number(*text, name, min, max) : fallback;
}

// Authenticates again on the given connection and ends the request with 403 unless the user is a
// system administrator. It returns nothing, so handlers that need the user id authenticate once
// more.
void require_admin(app::App& app, db::Connection& c, const http::Request& req) {
  if (!auth::authenticate(app, c, req).isSystemAdmin) http::fail(403, "forbidden", "Only administrators may do this.");
}

// Keeps the games played under any of the record's spellings, which are its name followed by every
// alias.
std::vector<positions::PlayerGame> record_games(const Indexes& indexes, const Record& rec) {
  positions::Filters f;
  f.players = rec.names;
  return positions::player_games(indexes, f);
}

// An empty string answers as null rather than "".
Json text_or_null(const std::string& s) { return s.empty() ? Json() : Json(s); }

std::string this_month() {
  // system_clock is floored to whole days, so the month is the current UTC month; %02u pads month
  // 3 to "03".
  const auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u", int(today.year()), unsigned(today.month()));
  return text;
}

// Accepts only YYYY-MM with a month from 01 to 12. The string comparison works because both
// characters are digits: "13" is above "12" and "00" is below "01", so both are rejected.
bool is_month(const std::string& m) {
  return m.size() == 7 && m[4] == '-' && std::all_of(m.begin(), m.begin() + 4, ::isdigit) && std::isdigit((unsigned char)m[5]) &&
         std::isdigit((unsigned char)m[6]) && m.substr(5) >= "01" && m.substr(5) <= "12";
}

}  // namespace

void add_record_routes(app::App& app) {
  app.router.add("GET", "/api/players/search", [&app](http::Request& req) {
    // The query is cut to 200 characters and limit runs from 1 to 100. Authentication only
    // requires a signed-in caller, because the results do not depend on who asks.
    const std::string q = http::query_text(req.query, "q").value_or("").substr(0, 200);
    const int limit = number_param(req, "limit", 20, 1, 100);
    return http::Response::json(app.db.read([&](db::Connection& c) {
      auth::authenticate(app, c, req);
      return Json{{"players", search_records(c, q, limit)}};
    }));
  });

  app.router.add("GET", "/api/players/followed", [&app](http::Request& req) {
    return http::Response::json(app.db.read([&](db::Connection& c) {
      const auto user = auth::authenticate(app, c, req).id;
      const Json prefs = repertoire::preferences_of(c, user);
      Json followed = Json::array();
      // A missing or non-array followedPlayers list gives an empty answer. Entries that are not
      // objects or lack fideId are skipped, and a numeric fideId is turned into its JSON text, so
      // 12345 becomes "12345".
      if (prefs.contains("followedPlayers") && prefs["followedPlayers"].is_array())
        for (const Json& f : prefs["followedPlayers"]) {
          if (!f.is_object() || !f.contains("fideId")) continue;
          const std::string fide = f["fideId"].is_string() ? f["fideId"].get<std::string>() : f["fideId"].dump();
          Json row = {{"fideId", fide}, {"name", f.value("name", "")}};
          if (const auto id = collections::parse_id(fide))
            if (const auto rec = record_by_fide(c, *id)) row.update(rec->json), row["playerId"] = row["id"];
          followed.push_back(std::move(row));
        }
      return Json{{"followed", std::move(followed)}};
    }));
  });

  // The month's list, on demand: the records and that month's rating points. Nothing changes when
  // FIDE does not answer or sends a broken list.
  app.router.add("POST", "/api/players/fide/refresh", [&app](http::Request& req) {
    // The month defaults to the current one, and is_month rejects any month not written YYYY-MM.
    const std::string month = http::opt_string(req.json(), "month", 7).value_or(this_month());
    if (!is_month(month)) http::fail(400, "bad_request", "'month' is written YYYY-MM.");
    // The admin check runs in its own read, which finishes before the download starts; the store
    // runs later in a separate transaction.
    app.db.read([&](db::Connection& c) { require_admin(app, c, req); });
    const std::string bytes = fetch_fide_list(app.settings.get("QM_FIDE_URL", "https://ratings.fide.com/download"));
    const auto xml = first_zip_entry(bytes);
    const auto players = xml ? parse_fide_xml(*xml) : std::vector<FidePlayer>();
    // A missing zip entry and an empty parse both end here, so the transaction below never runs.
    if (players.empty()) http::fail(502, "fide_broken", "The FIDE rating list arrived damaged or empty; nothing was changed.");
    const int stored = app.db.transaction([&](db::Connection& c) { return store_fide_list(c, players, month); });
    return http::Response::json({{"players", stored}, {"month", month}});
  }, http::Work::Heavy);

  app.router.add("GET", "/api/players/fide-history/{fideId}", [&app](http::Request& req) {
    const std::int64_t fide = collections::path_id(req.params.at("fideId"));
    return http::Response::json(app.db.read([&](db::Connection& c) {
      auth::authenticate(app, c, req);
      Json out = {{"classical", Json::array()}, {"rapid", Json::array()}, {"blitz", Json::array()}};
      // Ordered by month, so each kind's array is chronological. A kind other than the three named
      // creates a new key in the answer.
      const auto r = c.exec("SELECT kind, month, elo FROM player_ratings WHERE fide_id = $1 ORDER BY month", {std::to_string(fide)});
      for (int i = 0; i < r.rows(); ++i) out[r.text(i, 0)].push_back({{"month", r.text(i, 1)}, {"elo", r.int64(i, 2)}});
      return out;
    }));
  });

  app.router.add("GET", "/api/players/{id}", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params.at("id"));
    return http::Response::json(app.db.read([&](db::Connection& c) {
      const auto user = auth::authenticate(app, c, req).id;
      const Record rec = load_record(c, id);
      Json out = rec.json;
      // stats is computed over the games visible in the indexes given for this user, so two users
      // can see different numbers for one record.
      preparation::with_player_indexes(app, c, user, [&](const Indexes& indexes) { out["stats"] = stats_json(record_games(indexes, rec)); });
      return out;
    }));
  });

  app.router.add("GET", "/api/players/{id}/report", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params.at("id"));
    return http::Response::json(app.db.read([&](db::Connection& c) {
      const auto user = auth::authenticate(app, c, req).id;
      const Record rec = load_record(c, id);
      Json out;
      preparation::with_player_indexes(app, c, user, [&](const Indexes& indexes) { out = report_json(record_games(indexes, rec)); });
      return out;
    }));
  }, http::Work::Heavy);

  app.router.add("GET", "/api/players/{id}/games", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params.at("id"));
    // limit runs from 1 to 200 and defaults to 50; offset runs from 0 to 1000000000.
    const int limit = number_param(req, "limit", 50, 1, 200), offset = number_param(req, "offset", 0, 0, 1000000000);
    return http::Response::json(app.db.read([&](db::Connection& c) {
      const auto user = auth::authenticate(app, c, req).id;
      const Record rec = load_record(c, id);
      Json rows = Json::array();
      std::size_t total = 0;
      std::vector<std::int64_t> collection_ids;
      preparation::with_player_indexes(app, c, user, [&](const Indexes& indexes) {
        auto games = record_games(indexes, rec);
        preparation::sort_newest_first(games);
        // total counts every matching game before paging: with 120 games, offset 100 and limit 50
        // this gives rows 100 to 119 and a total of 120.
        total = games.size();
        for (std::size_t i = std::size_t(offset); i < games.size() && rows.size() < std::size_t(limit); ++i) {
          const auto& g = games[i];
          const auto& f = g.facts();
          const auto& names = g.game.index->names;
          const auto date = positions::date_text(f.date);
          const auto eco = positions::eco_text(f.eco);
          rows.push_back({{"id", std::to_string(f.id)},
                          {"white", text_or_null(names[f.white])},
                          {"whiteElo", f.whiteElo ? Json(f.whiteElo) : Json()},
                          {"black", text_or_null(names[f.black])},
                          {"blackElo", f.blackElo ? Json(f.blackElo) : Json()},
                          {"result", positions::result_text(f.result)},
                          {"event", text_or_null(g.game.index->events[f.event])},
                          {"gameDate", date ? Json(*date) : Json()},
                          {"eco", eco ? Json(*eco) : Json()},
                          {"collectionId", std::to_string(g.game.index->collection())}});
          // Ids can repeat; the query below needs only which ids occur.
          collection_ids.push_back(g.game.index->collection());
        }
      });
      const auto r = c.exec("SELECT id, name FROM collections WHERE id = ANY($1::bigint[])", {collections::id_array(collection_ids)});
      std::map<std::string, std::string> names;
      for (int i = 0; i < r.rows(); ++i) names[r.text(i, 0)] = r.text(i, 1);
      // map::operator[] yields "" for an id the query did not return.
      for (Json& row : rows) row["collection"] = names[row["collectionId"].get<std::string>()];
      return Json{{"games", std::move(rows)}, {"total", total}};
    }));
  });

  app.router.add("POST", "/api/players/{id}/aliases", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params.at("id"));
    const std::string alias = http::string_or_empty(req.json(), "alias", 200);
    // A blank alias is rejected before any database work.
    if (alias.empty()) http::fail(400, "bad_request", "The alias cannot be blank.");
    app.db.transaction([&](db::Connection& c) {
      require_admin(app, c, req);
      // Called only for its 404 on an unknown record id.
      load_record(c, id);
      // A conflicting insert is skipped without error, and the request still answers 204.
      c.exec("INSERT INTO player_aliases (player_id, alias, source) VALUES ($1, $2, 'manual') ON CONFLICT DO NOTHING", {std::to_string(id), alias});
    });
    return http::Response::no_content();
  });

  app.router.add("DELETE", "/api/players/aliases/{aliasId}", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params.at("aliasId"));
    app.db.transaction([&](db::Connection& c) {
      require_admin(app, c, req);
      // RETURNING makes the row count show whether anything was removed, so an unknown id gets
      // 404.
      if (c.exec("DELETE FROM player_aliases WHERE id = $1 RETURNING id", {std::to_string(id)}).rows() == 0)
        http::fail(404, "not_found", "No such alias.");
    });
    return http::Response::no_content();
  });

  app.router.add("POST", "/api/players/{id}/merge", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params.at("id"));
    const Json body = req.json();
    // sourceId may be a string that parse_id accepts or an unsigned JSON number; a negative number
    // or any other type leads to the 400 below.
    const auto source_text = body.contains("sourceId") && body["sourceId"].is_string() ? collections::parse_id(body["sourceId"].get<std::string>())
                             : body.contains("sourceId") && body["sourceId"].is_number_unsigned() ? std::optional(body["sourceId"].get<std::int64_t>())
                                                                                                   : std::nullopt;
    if (!source_text) http::fail(400, "bad_request", "'sourceId' names the record to merge into this one.");
    // The same-id case is caught before the transaction opens.
    if (*source_text == id) http::fail(400, "bad_request", "A record cannot be merged into itself.");
    const bool rewrite = http::opt_bool(body, "rewriteNames").value_or(false);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      require_admin(app, c, req);
      // Both loads answer 404 when missing; because this runs in one transaction, a later failure
      // rolls back every change.
      const Record target = load_record(c, id), source = load_record(c, *source_text);
      // The source's names become the target's aliases; its ratings history stays with its FIDE id.
      for (const std::string& name : source.names)
        if (name != target.name)
          c.exec("INSERT INTO player_aliases (player_id, alias, source) VALUES ($1, $2, 'merge') ON CONFLICT DO NOTHING", {std::to_string(id), name});
      // The source row is deleted before its FIDE id is given to the target, so the two rows never
      // hold the same id at the same time.
      c.exec("DELETE FROM players WHERE id = $1", {std::to_string(source.id)});
      // A target that has its own FIDE id keeps it; the source's id is carried over only when the
      // target has none.
      if (source.fideId && !target.fideId) c.exec("UPDATE players SET fide_id = $2 WHERE id = $1", {std::to_string(id), std::to_string(*source.fideId)});
      // Games are renamed only when rewriteNames is true, and only in collections this admin may
      // edit; authenticate runs again because require_admin returns no id.
      const int repointed = rewrite ? rename_players(c, auth::authenticate(app, c, req).id, source.names, target.name).gamesUpdated : 0;
      return Json{{"gamesRepointed", repointed}};
    }));
  }, http::Work::Heavy);
}

}  // namespace qm::players
