/*
 * Serves the training summary endpoints: today's count against the goals, per-collection
 * statistics, the next game to train, a daily activity range, ticking external goals and the goal
 * change log. Each handler checks its query or body before opening a transaction, then
 * authenticates inside it and reads only that user's rows. Days are the user's local days, taken
 * from user_zone and days_at, so the today and external routes count and mark by the same calendar
 * day and Monday. Totals come from training_day_counts rather than per-result rows, and
 * today_summary turns the gathered tally, week and ticked externals into the JSON answer.
 */
#include <map>
#include <set>

#include "auth/session.hpp"
#include "collections/access.hpp"
#include "http/fields.hpp"
#include "http/query_fields.hpp"
#include "training/categories.hpp"
#include "training/goal_store.hpp"
#include "training/instant.hpp"
#include "training/routes.hpp"
#include "training/store.hpp"
#include "training/today.hpp"
#include "training/zone.hpp"

namespace qm::training {

namespace {

// Exclusive bound on the difference in days between 'to' and 'from' in the activity route: a
// difference of 1099 still passes, so at most 1100 calendar days come back.
constexpr int MaxActivityDays = 1100;
// Largest 'limit' the goal log accepts; the error message at that check states the same 200, so
// change both together.
constexpr int MaxLogEntries = 200;

// The calendar day and that week's Monday at this moment in the given zone, as days_at reckons
// them.
LocalDays local_days(db::Connection& c, const std::string& zone) { return days_at(c, now_ms(), zone); }

// Results first recorded here only (the desktop adds the cloud's own to them), or every one.
std::string origin_filter(const std::map<std::string, std::string>& query) {
  auto tasks = http::query_text(query, "tasks");
  // An absent 'tasks' adds no condition, so every result is counted; when present, the text pasted
  // into the SQL is a fixed literal, never the client's value.
  if (!tasks) return "";
  // Checked before any transaction opens; anything but the two accepted words ends the request
  // with 400.
  if (*tasks != "exclude" && *tasks != "only") http::fail(400, "bad_request", "'tasks' must be exclude or only.");
  return " AND recorded_here";
}

// Returns the query value unchanged, or `fallback` when absent; the value is only checked by
// parsing it as midnight UTC, so a malformed or impossible day such as a 30th of February is
// refused with 400 before it reaches a ::date cast.
std::string day_field(const std::map<std::string, std::string>& query, const char* name, const std::string& fallback) {
  auto v = http::query_text(query, name);
  if (!v) return fallback;
  if (!ms_from_iso(*v + "T00:00:00Z")) http::fail(400, "bad_request", std::string("'") + name + "' must be a day such as 2026-03-29.");
  return *v;
}

// One query fetches marks for both today and this Monday, then each item is matched against the
// single start its period uses: weekly items against Monday, every other period against today. A
// mark from an earlier day or week matches neither start and so does not count.
std::set<std::string> external_done(db::Connection& c, std::int64_t user, const http::Json& goals, const LocalDays& days) {
  auto r = c.exec("SELECT external_id, period_start::text FROM training_external_done WHERE user_id = $1 AND period_start IN ($2::date, $3::date)",
                  {std::to_string(user), days.day, days.monday});
  // Pairs of external id and period start, so one lookup per item checks both at once.
  std::set<std::pair<std::string, std::string>> marks;
  for (int i = 0; i < r.rows(); ++i) marks.emplace(r.text(i, 0), r.text(i, 1));
  std::set<std::string> done;
  for (const auto& item : goals["external"]) {
    const std::string id = item["id"];
    if (marks.contains({id, item["period"] == "weekly" ? days.monday : days.day})) done.insert(id);
  }
  return done;
}

// A PostgreSQL bigint[] literal.
std::string id_array(const std::vector<std::int64_t>& ids) {
  // For example ids 4 and 17 give {4,17}, and no ids give {}, which ANY($2::bigint[]) matches
  // against nothing.
  std::string out = "{";
  for (std::int64_t id : ids) {
    // A comma goes before every id but the first: the string only exceeds one character once an id
    // has been written.
    if (out.size() > 1) out += ',';
    out += std::to_string(id);
  }
  return out + "}";
}

// Optional text as a JSON string, or JSON null when absent; used for ids, names and the echoed
// category.
http::Json id_or_null(const std::optional<std::string>& v) { return v ? http::Json(*v) : http::Json(); }

}  // namespace

void add_summary_routes(app::App& app) {
  // The 'tasks' filter is parsed outside the transaction, so a bad value fails without touching
  // the database.
  app.router.add("GET", "/api/training/today", [&app](http::Request& req) {
    const std::string origin = origin_filter(req.query);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      // The zone is resolved after authentication because user_zone may store the request's zone
      // on this user's row.
      const LocalDays days = local_days(c, user_zone(c, req, user));
      const http::Json goals = read_goals(c, user);
      DayTally tally;
      // Summed per category so one pass fills both the totals and the per-category map.
      auto r = c.exec("SELECT category, sum(count)::bigint, sum(successes)::bigint, sum(failures)::bigint FROM training_day_counts"
                      " WHERE user_id = $1 AND local_day = $2::date" + origin + " GROUP BY category",
                      {std::to_string(user), days.day});
      for (int i = 0; i < r.rows(); ++i) {
        // Sums arrive as bigint and are narrowed to int, the type DayTally stores.
        const int n = static_cast<int>(r.int64(i, 1));
        tally.count += n;
        tally.successes += static_cast<int>(r.int64(i, 2));
        tally.failures += static_cast<int>(r.int64(i, 3));
        // Rows with an empty category add to the totals but to no category, so byCategory can sum
        // to less than count.
        if (!r.text(i, 0).empty()) tally.byCategory[r.text(i, 0)] += n;
      }
      std::vector<DayCount> week;
      // Seven days from this Monday; days with no rows are absent rather than zero, and
      // today_summary only counts what is listed.
      auto w = c.exec("SELECT local_day::text, sum(count)::bigint FROM training_day_counts WHERE user_id = $1"
                      " AND local_day BETWEEN $2::date AND $2::date + 6" + origin + " GROUP BY local_day ORDER BY local_day",
                      {std::to_string(user), days.monday});
      for (int i = 0; i < w.rows(); ++i) week.push_back({w.text(i, 0), static_cast<int>(w.int64(i, 1))});
      return today_summary(goals, tally, week, external_done(c, user, goals, days));
    }));
  });

  // Per trainable collection, the user's record counts: excluded ones, then among the rest
  // mastered, learning and due now, plus all attempts; games marked deleted are left out.
  app.router.add("GET", "/api/training/overview", [&app](http::Request& req) {
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      const auto collections = trainable_collections(c, user);
      std::vector<std::int64_t> ids;
      for (const auto& t : collections) ids.push_back(t.id);
      // FILTER splits one grouped scan into the counts; excluded records appear only in the first
      // count but still add their attempts to the total.
      auto r = c.exec(R"(SELECT g.collection_id, count(*) FILTER (WHERE t.excluded),
       count(*) FILTER (WHERE NOT t.excluded AND t.state = 'mastered'), count(*) FILTER (WHERE NOT t.excluded AND t.state = 'learning'),
       count(*) FILTER (WHERE NOT t.excluded AND t.due_at <= now()), coalesce(sum(t.attempts), 0)::bigint
  FROM training_records t JOIN games g ON g.id = t.game_id
 WHERE t.user_id = $1 AND g.collection_id = ANY($2::bigint[]) AND g.deleted_at IS NULL
 GROUP BY g.collection_id)",
                      {std::to_string(user), id_array(ids)});
      // Collection id to result row, so the answer follows trainable_collections' order instead of
      // the query's.
      std::map<std::int64_t, int> row_of;
      for (int i = 0; i < r.rows(); ++i) row_of[r.int64(i, 0)] = i;
      http::Json rows = http::Json::array();
      for (const auto& t : collections) {
        auto it = row_of.find(t.id);
        // A collection with no records has no row and reports 0 in every count.
        auto stat = [&](int col) { return it == row_of.end() ? 0 : r.int64(it->second, col); };
        rows.push_back({{"id", std::to_string(t.id)},
                        {"name", t.name},
                        {"gameCount", t.gameCount},
                        {"excludedCount", stat(1)},
                        {"masteredCount", stat(2)},
                        {"learningCount", stat(3)},
                        {"dueCount", stat(4)},
                        {"totalAttempts", stat(5)},
                        {"isRepertoireWhite", t.kind.repertoireWhite},
                        {"isRepertoireBlack", t.kind.repertoireBlack},
                        {"isModel", t.kind.model},
                        {"category", t.kind.category ? http::Json(*t.kind.category) : http::Json()}});
      }
      return http::Json{{"collections", rows}};
    }));
  });

  // The game due the longest, else one never trained, else the one due soonest.
  app.router.add("GET", "/api/training/next-due", [&app](http::Request& req) {
    // Validated before the transaction: an unknown category is a 400 rather than an empty answer.
    auto cat = http::query_text(req.query, "cat");
    if (cat && !is_category(*cat)) http::fail(400, "bad_request", "'cat' must be a training category.");
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      std::map<std::int64_t, std::string> category_of_collection;
      std::vector<std::int64_t> ids;
      // Only the chosen category's collections take part, and the map keeps each one's category
      // for the answer.
      for (const auto& t : trainable_collections(c, user)) {
        if (cat && t.category != *cat) continue;
        category_of_collection[t.id] = t.category;
        ids.push_back(t.id);
      }
      // Three branches, each cut to one row: rank 0 is the earliest-due record already due, rank 1
      // a game with no record for this user, lowest collection then game id, rank 2 the
      // non-excluded record due soonest. ORDER BY rank LIMIT 1 keeps the first branch that found
      // anything; excluded records never qualify.
      auto r = c.exec(R"((SELECT g.id, g.collection_id, 0 AS rank, t.due_at FROM training_records t JOIN games g ON g.id = t.game_id
   WHERE t.user_id = $1 AND NOT t.excluded AND t.due_at <= now() AND g.collection_id = ANY($2::bigint[]) AND g.deleted_at IS NULL
   ORDER BY t.due_at LIMIT 1)
UNION ALL
(SELECT g.id, g.collection_id, 1, NULL FROM games g
   WHERE g.collection_id = ANY($2::bigint[]) AND g.deleted_at IS NULL
     AND NOT EXISTS (SELECT 1 FROM training_records t WHERE t.user_id = $1 AND t.game_id = g.id)
   ORDER BY g.collection_id, g.id LIMIT 1)
UNION ALL
(SELECT g.id, g.collection_id, 2, t.due_at FROM training_records t JOIN games g ON g.id = t.game_id
   WHERE t.user_id = $1 AND NOT t.excluded AND g.collection_id = ANY($2::bigint[]) AND g.deleted_at IS NULL
   ORDER BY t.due_at LIMIT 1)
ORDER BY rank LIMIT 1)",
                      {std::to_string(user), id_array(ids)});
      // No collection or no game left: nulls, with the requested category echoed or null.
      if (!r.rows()) return http::Json{{"gameId", nullptr}, {"databaseId", nullptr}, {"category", id_or_null(cat)}};
      // The category is looked up in the map by the winning game's collection id.
      return http::Json{{"gameId", r.text(0, 0)}, {"databaseId", r.text(0, 1)}, {"category", category_of_collection[r.int64(0, 1)]}};
    }));
  });

  app.router.add("GET", "/api/training/activity", [&app](http::Request& req) {
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      const LocalDays days = local_days(c, user_zone(c, req, user));
      // 'to' defaults to today in the user's zone; 'from' defaults to empty, which the query turns
      // into 'to' minus 364 days, a range of 365 days.
      const std::string to = day_field(req.query, "to", days.day);
      const std::string from = day_field(req.query, "from", "");
      // span always holds one row, so the LEFT JOIN yields at least one row even with no counts
      // and row 0 always carries the span length; when nothing matches, that row has a null day.
      auto r = c.exec(R"(WITH span AS (SELECT coalesce(nullif($3, '')::date, $2::date - 364) AS from_day, $2::date AS to_day)
SELECT span.to_day - span.from_day, d.local_day::text, sum(d.count)::bigint
  FROM span LEFT JOIN training_day_counts d ON d.user_id = $1 AND d.local_day BETWEEN span.from_day AND span.to_day
 GROUP BY 1, 2 ORDER BY 2)",
                      {std::to_string(user), to, from});
      // Checked after the query because the default 'from' is only computed there. A 'from' equal
      // to 'to' gives 0 and one day; a 'from' after 'to' gives a negative span and 400.
      const std::int64_t span = r.int64(0, 0);
      if (span < 0 || span >= MaxActivityDays) http::fail(400, "bad_request", "'from' must come before 'to', at most three years before.");
      http::Json out = http::Json::array();
      for (int i = 0; i < r.rows(); ++i)
        if (!r.null(i, 1)) out.push_back({{"date", r.text(i, 1)}, {"count", r.int64(i, 2)}});
      return http::Json{{"days", out}};
    }));
  });

  app.router.add("POST", "/api/training/external/{id}", [&app](http::Request& req) {
    // Checked before the transaction, so a missing or non-boolean 'done' fails without reaching
    // the database.
    const auto done = http::opt_bool(req.json(), "done");
    if (!done) http::fail(400, "bad_request", "'done' must be true or false.");
    const std::string id = req.params["id"];
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      const http::Json goals = read_goals(c, user);
      const http::Json* item = nullptr;
      // The id must name an item in the user's current goals; marks are only set or cleared for
      // listed items.
      for (const auto& e : goals["external"])
        if (e["id"] == id) item = &e;
      if (!item) http::fail(404, "not_found", "The goals hold no such external training.");
      const LocalDays days = local_days(c, user_zone(c, req, user));
      // Same period choice as external_done, so a mark written here is the one the today route
      // finds.
      const std::string period = (*item)["period"] == "weekly" ? days.monday : days.day;
      // A conflicting insert is ignored and a delete of an absent mark removes nothing; both still
      // answer ok.
      c.exec(*done ? "INSERT INTO training_external_done VALUES ($1, $2, $3::date) ON CONFLICT DO NOTHING"
                   : "DELETE FROM training_external_done WHERE user_id = $1 AND external_id = $2 AND period_start = $3::date",
             {std::to_string(user), id, period});
      return http::Json{{"ok", true}};
    }));
  });

  app.router.add("GET", "/api/training/goals/log", [&app](http::Request& req) {
    int limit = 50;
    if (auto v = http::query_text(req.query, "limit")) {
      // Digits only and at most three before stoi, so stoi cannot throw or overflow; '007' gives
      // 7, while '250' and '0' are refused.
      if (v->empty() || v->size() > 3 || v->find_first_not_of("0123456789") != std::string::npos || std::stoi(*v) < 1 ||
          std::stoi(*v) > MaxLogEntries)
        http::fail(400, "bad_request", "'limit' must be a number from 1 to 200.");
      limit = std::stoi(*v);
    }
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      // Times are written in UTC with milliseconds and a Z; equal times fall back to the newest
      // id. The LEFT JOIN keeps entries whose changer has no user row, with a null name, and an
      // empty display name falls back to the user name.
      auto r = c.exec(R"(SELECT to_char(l.at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'), l.changed_by::text,
       coalesce(nullif(u.display_name, ''), u.username), l.source, l.before::text, l.after::text
  FROM training_goal_changes l LEFT JOIN users u ON u.id = l.changed_by
 WHERE l.user_id = $1 ORDER BY l.at DESC, l.id DESC LIMIT $2)",
                      {std::to_string(user), std::to_string(limit)});
      http::Json entries = http::Json::array();
      for (int i = 0; i < r.rows(); ++i)
        entries.push_back({{"at", r.text(i, 0)},
                           {"changedById", id_or_null(r.opt_text(i, 1))},
                           {"changedByName", id_or_null(r.opt_text(i, 2))},
                           {"source", r.text(i, 3)},
                           {"before", http::Json::parse(r.text(i, 4))},
                           {"after", http::Json::parse(r.text(i, 5))}});
      return http::Json{{"entries", entries}};
    }));
  });
}

}  // namespace qm::training
