// The scan: a collection's games checked against the user's repertoires on demand, newest first,
// a bounded number per call without splitting a date, so the next call can go on from there.
#include "auth/session.hpp"
#include "collections/access.hpp"
#include "http/fields.hpp"
#include "repertoire/game_checker.hpp"
#include "repertoire/routes.hpp"
#include "repertoire/scan_dates.hpp"
#include "repertoire/task_store.hpp"

namespace qm::repertoire {

namespace {

constexpr std::int64_t MaxGames = 20000;
constexpr int Batch = 1000;
// A game's date as "YYYY-MM-DD", unknown parts 00; undated games have none.
constexpr const char* DateKey =
    "CASE WHEN game_date IS NULL OR game_date LIKE '????%' THEN NULL ELSE replace(replace(game_date, '??', '00'), '.', '-') END";

std::optional<std::string> date_field(const http::Json& body, const char* key) {
  const auto text = http::opt_string(body, key, 20);
  if (!text) return std::nullopt;
  auto date = iso_date(*text);
  if (!date) http::fail(400, "bad_request", std::string("'") + key + "' must be a date as YYYY-MM-DD.");
  return date;
}

http::Json scan(db::Connection& c, std::int64_t user, const http::Json& body) {
  const std::int64_t collection = body_id(body, "collectionId");
  collections::require_role(c, user, collection, collections::Role::Reader);
  const auto from = date_field(body, "dateFrom"), to = date_field(body, "dateTo");
  // Games without a date only when no date is set: a range says nothing about them.
  std::string where = std::string("collection_id = $1 AND deleted_at IS NULL AND ") + NotWorkingCopy;
  if (from || to) where += std::string(" AND ") + DateKey + " IS NOT NULL";
  if (from) where += std::string(" AND ") + DateKey + " >= $2";
  if (to) where += std::string(" AND ") + DateKey + " <= $3";
  const std::vector<db::Param> params = {std::to_string(collection), from.value_or(""), to.value_or("")};
  const auto used = [&](const std::string& sql) {
    // Unused parameters still need a type: name them all in every statement.
    return sql + (from ? "" : " AND $2::text IS NOT NULL") + (to ? "" : " AND $3::text IS NOT NULL");
  };
  const std::int64_t total = c.exec(used("SELECT count(*) FROM games WHERE " + where), params).int64(0, 0);

  GameChecker checker(c, user, collection, GameChecker::Scan);
  bool truncated = false;
  std::optional<std::string> last_date;
  if (checker.repertoires() > 0) {
    c.exec(used(std::string("DECLARE scan_games NO SCROLL CURSOR FOR SELECT ") + PlayedColumns + ", " + DateKey + " FROM games WHERE " + where) +
               " ORDER BY " + DateKey + " DESC NULLS FIRST, id DESC",
           params);
    std::vector<PlayedGame> games;
    for (bool more = true; more && !truncated;) {
      const auto r = c.exec("FETCH " + std::to_string(Batch) + " FROM scan_games");
      more = r.rows() == Batch;
      games.clear();
      for (int i = 0; i < r.rows(); ++i) {
        const auto date = r.opt_text(i, 10);
        if (checker.counts.scanned + std::int64_t(games.size()) >= MaxGames && date && date != last_date) {
          truncated = true;
          break;
        }
        if (date) last_date = date;
        games.push_back(played_game(r, i));
      }
      checker.check(c, games);
    }
    c.exec("CLOSE scan_games");
  }
  const CheckCounts& n = checker.counts;
  return {{"scanned", checker.repertoires() > 0 ? n.scanned : total},
          {"total", total},
          {"repertoires", checker.repertoires()},
          {"depth", checker.prefs().moveDepth},
          {"matches", n.matches},
          {"created", n.created},
          {"deviationsOn", checker.deviationsOn()},
          {"deviationsNoNames", checker.deviationsNoNames()},
          {"deviations", n.deviations},
          {"deviationsCreated", n.deviationsCreated},
          {"deviationsBumped", n.deviationsBumped},
          {"truncated", truncated},
          {"continueTo", truncated && last_date ? http::Json(day_before(*last_date)) : http::Json()}};
}

}  // namespace

void add_scan_route(app::App& app) {
  app.router.add("POST", "/api/repertoire-tasks/scan", [&app](http::Request& req) {
    const http::Json body = req.json();
    return http::Response::json(app.db.transaction([&](db::Connection& c) { return scan(c, auth::authenticate(app, c, req).id, body); }));
  }, http::Work::Heavy);
}

}  // namespace qm::repertoire
