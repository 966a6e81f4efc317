/*
 * Registers the per-game training endpoints and the per-collection listing on the app's router.
 * Every game route goes through `on_game`, which parses the path id, authenticates and checks read
 * access inside one database transaction, then hands the work a `Caller`. An attempt locks the
 * record, schedules, inserts the result row and stores the record, all in that transaction. A line
 * result only inserts a row; the other routes lock, change one field and store.
 */
#include "auth/session.hpp"
#include "collections/access.hpp"
#include "http/fields.hpp"
#include "repertoire/task_store.hpp"
#include "training/instant.hpp"
#include "training/result_body.hpp"
#include "training/routes.hpp"
#include "training/store.hpp"
#include "training/zone.hpp"

namespace qm::training {

namespace {

// The authenticated user, the path's game, and the collection that the role check returned for
// that game.
struct Caller {
  std::int64_t user, game, collection;
};

// Runs `work` in one transaction once the caller may read the path's game.
template <class F>
http::Response on_game(app::App& app, http::Request& req, F&& work) {
  const std::int64_t game = collections::path_id(req.params["id"]);
  return http::Response::json(app.db.transaction([&](db::Connection& c) {
    const std::int64_t user = auth::authenticate(app, c, req).id;
    const std::int64_t collection = collections::require_game_role(c, user, game, collections::Role::Reader);
    return work(c, Caller{user, game, collection});
  }));
}

// Builds the row from the body, the caller and the moment `at`. lineBased is true only for a
// literal JSON true, and the category comes from the caller's uses of the game's collection.
ResultRow result_row(db::Connection& c, const Caller& who, const http::Json& body, const char* kind, std::int64_t at) {
  const AttemptResult result = parse_result(body);
  ResultRow row;
  row.resultId = result_id(body);
  row.game = who.game;
  row.kind = kind;
  row.category = collection_category(c, who.user, who.collection);
  auto line_based = body.find("lineBased");
  row.lineBased = line_based != body.end() && *line_based == true;
  row.success = result.success;
  row.failedLeafIds = failed_leaf_ids(body);
  row.atMs = at;
  return row;
}

}  // namespace

void add_record_routes(app::App& app) {
  app.router.add("GET", "/api/training/games/{id}", [&app](http::Request& req) {
    return on_game(app, req, [&](db::Connection& c, const Caller& who) {
      auto record = load_record(c, who.user, who.game);
      return record_json(std::to_string(who.game), record ? *record : new_record(now_ms()));
    });
  });

  // One transaction reads, updates by the rule and writes the record, holding its row; the
  // answer's resultId makes a resent answer return what the first one did, counting nothing.
  app.router.add("POST", "/api/training/games/{id}/attempt", [&app](http::Request& req) {
    const http::Json body = req.json();
    // Parsed before the transaction, so a malformed body is rejected before any database work.
    const AttemptResult result = parse_result(body);
    return on_game(app, req, [&](db::Connection& c, const Caller& who) {
      const std::string zone = user_zone(c, req, who.user);
      // Locking first means `lastAttemptMs` is read under the row lock, so `answered_at` cannot
      // place this attempt before one already stored.
      const TrainingRecord before = lock_record(c, who.user, who.game);
      const std::int64_t at = answered_at(body, now_ms(), before.lastAttemptMs);
      const TrainingRecord after = schedule_after_attempt(before, result, at);
      const http::Json answer = record_json(std::to_string(who.game), after);
      const ResultRow row = result_row(c, who, body, "attempt", at);
      // The insert comes before the record is stored. A resultId seen before leaves the record
      // untouched and returns the first answer, or the unchanged record if no answer was kept.
      if (!insert_result(c, who.user, row, zone, answer.dump())) {
        auto first = stored_answer(c, who.user, row.resultId);
        return first ? http::Json::parse(*first) : record_json(std::to_string(who.game), before);
      }
      store_record(c, who.user, who.game, after);
      // An empty list arrives as "{}" and adds no failed lines.
      if (row.failedLeafIds && *row.failedLeafIds != "{}") repertoire::add_failed_lines(c, who.user, who.game, *row.failedLeafIds);
      return answer;
    });
  });

  app.router.add("POST", "/api/training/games/{id}/line", [&app](http::Request& req) {
    const http::Json body = req.json();
    return on_game(app, req, [&](db::Connection& c, const Caller& who) {
      const std::string zone = user_zone(c, req, who.user);
      // A duplicate resultId is ignored here; the reply is the same either way.
      insert_result(c, who.user, result_row(c, who, body, "line", answered_at(body, now_ms(), std::nullopt)), zone, R"({"ok":true})");
      return http::Json{{"ok", true}};
    });
  });

  app.router.add("PATCH", "/api/training/games/{id}", [&app](http::Request& req) {
    const auto excluded = http::opt_bool(req.json(), "excluded");
    // Checked before the transaction, so a bad body never creates a record row.
    if (!excluded) http::fail(400, "bad_request", "'excluded' must be true or false.");
    return on_game(app, req, [&](db::Connection& c, const Caller& who) {
      TrainingRecord record = lock_record(c, who.user, who.game);
      record.excluded = *excluded;
      store_record(c, who.user, who.game, record);
      return record_json(std::to_string(who.game), record);
    });
  });

  for (const char* path : {"/api/training/games/{id}/session", "/api/training/games/{id}/learn-session"}) {
    // Each lambda captures the flag by value; it chooses which of the two states the PUT replaces,
    // and a null state clears it.
    const bool learn = std::string_view(path).ends_with("learn-session");
    app.router.add("PUT", path, [&app, learn](http::Request& req) {
      const http::Json state = saved_state(req.json());
      return on_game(app, req, [&](db::Connection& c, const Caller& who) {
        TrainingRecord record = lock_record(c, who.user, who.game);
        (learn ? record.learnState : record.sessionState) = state;
        store_record(c, who.user, who.game, record);
        return record_json(std::to_string(who.game), record);
      });
    });
  }

  app.router.add("GET", "/api/training/collections/{id}", [&app](http::Request& req) {
    const std::int64_t collection = collections::path_id(req.params["id"]);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      collections::require_role(c, user, collection, collections::Role::Reader);
      http::Json map = http::Json::object();
      // Only games that have a record appear, keyed by the game id as text.
      for (const auto& [game, record] : collection_records(c, user, collection)) map[game] = record_json(game, record);
      return map;
    }));
  });
}

}  // namespace qm::training
