/*
 * Builds the task JSON the client reads from one shared query. Each view adds its own condition,
 * order and limit, the rows are shaped by row_json, and task_order turns a sort key into the ORDER
 * BY text that query uses.
 */
#include "repertoire/task_json.hpp"

#include <map>

namespace qm::repertoire {

namespace {

// Columns 0–6 describe the task, 7–15 its game and 16–20 its repertoire. A deleted game joins as
// nulls. The repertoire's uses are the user's own when that list is non-empty, otherwise the
// collection's.
constexpr const char* Select = R"(SELECT t.id, t.kind, t.status, to_char(t.created_at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'),
  t.payload::text, t.work_game_id, (SELECT count(*) FROM repertoire_task_games l WHERE l.task_id = t.id),
  g.id, g.white, g.white_elo, g.black, g.black_elo, g.result, g.eco, g.event, g.game_date,
  r.id, r.name, r.short_name, coalesce('repertoire_white' = ANY(u.uses), false), coalesce('repertoire_black' = ANY(u.uses), false)
FROM repertoire_tasks t
LEFT JOIN games g ON g.id = t.game_id AND g.deleted_at IS NULL
LEFT JOIN collections r ON r.id = t.repertoire_id
LEFT JOIN collection_user_settings s ON s.collection_id = r.id AND s.user_id = t.user_id
LEFT JOIN LATERAL (SELECT CASE WHEN cardinality(s.my_uses) > 0 THEN s.my_uses ELSE r.uses END AS uses) u ON true
WHERE t.user_id = $1)";

// A SQL null becomes a JSON null instead of an empty string or zero.
http::Json opt(const db::Result& r, int i, int col) { return r.null(i, col) ? http::Json() : http::Json(r.text(i, col)); }
http::Json opt_int(const db::Result& r, int i, int col) { return r.null(i, col) ? http::Json() : http::Json(r.int64(i, col)); }

// Linked-game counts above 1 are merged into the payload as count. Ids are sent as strings, and
// game or database objects appear only when their join found a row.
http::Json row_json(const db::Result& r, int i) {
  http::Json payload = http::Json::parse(r.text(i, 4));
  if (const auto count = r.int64(i, 6); count > 1) payload["count"] = count;
  http::Json task = {{"id", std::to_string(r.int64(i, 0))}, {"kind", r.text(i, 1)},     {"status", r.text(i, 2)},
                     {"createdAt", r.text(i, 3)},          {"payload", std::move(payload)}};
  if (!r.null(i, 5)) task["workGameId"] = std::to_string(r.int64(i, 5));
  if (!r.null(i, 7))
    task["game"] = {{"id", std::to_string(r.int64(i, 7))}, {"white", opt(r, i, 8)},  {"whiteElo", opt_int(r, i, 9)}, {"black", opt(r, i, 10)},
                    {"blackElo", opt_int(r, i, 11)},       {"result", opt(r, i, 12)}, {"eco", opt(r, i, 13)},       {"event", opt(r, i, 14)},
                    {"gameDate", opt(r, i, 15)}};
  if (!r.null(i, 16))
    task["database"] = {{"id", std::to_string(r.int64(i, 16))}, {"name", r.text(i, 17)}, {"shortName", opt(r, i, 18)},
                        {"isRepertoireWhite", r.boolean(i, 19)}, {"isRepertoireBlack", r.boolean(i, 20)}};
  return task;
}

}  // namespace

// The user id is always $1, so the caller's parameters start at $2. The where and order arguments
// are pasted in as SQL text.
http::Json tasks_json(db::Connection& c, std::int64_t user, const std::string& where, const std::vector<db::Param>& params, const std::string& order,
                      int limit) {
  std::vector<db::Param> all{std::to_string(user)};
  all.insert(all.end(), params.begin(), params.end());
  const auto r = c.exec(std::string(Select) + " AND " + where + " ORDER BY " + order + " LIMIT " + std::to_string(limit), all);
  http::Json out = http::Json::array();
  for (int i = 0; i < r.rows(); ++i) out.push_back(row_json(r, i));
  return out;
}

http::Json task_json(db::Connection& c, std::int64_t user, std::int64_t id) {
  // The user condition inside Select hides other users' tasks, which therefore give 404 as if
  // missing.
  http::Json one = tasks_json(c, user, "t.id = $2", {std::to_string(id)}, "t.id", 1);
  if (one.empty()) http::fail(404, "not_found", "There is no such task.");
  return one[0];
}

// Every key gets NULLS LAST and a t.id tie-break in the same direction, so the order is total.
std::optional<std::string> task_order(const std::string& key, bool ascending) {
  // For side, black-only gives 2, white-only 1 and both 3. For move in ascending order, white's
  // move comes before black's within the same number, because false sorts before true.
  static const std::map<std::string, std::string> Keys = {
      {"created", "t.created_at"},
      {"date", "g.game_date"},
      {"elo", "greatest(g.white_elo, g.black_elo)"},
      {"white", "lower(g.white)"},
      {"whiteElo", "g.white_elo"},
      {"black", "lower(g.black)"},
      {"blackElo", "g.black_elo"},
      {"result", "g.result"},
      {"event", "lower(g.event)"},
      {"eco", "g.eco"},
      {"repertoire", "lower(coalesce(r.short_name, r.name))"},
      {"side", "coalesce('repertoire_black' = ANY(u.uses), false)::int * 2 + coalesce('repertoire_white' = ANY(u.uses), false)::int"},
      {"move", "(t.payload->>'moveNumber')::int " + std::string(ascending ? "ASC" : "DESC") +
                   " NULLS LAST, (t.payload->>'isWhiteMove') = 'false'"},
  };
  const auto it = Keys.find(key);
  if (it == Keys.end()) return std::nullopt;
  const std::string dir = ascending ? " ASC" : " DESC";
  return it->second + dir + " NULLS LAST, t.id" + dir;
}

}  // namespace qm::repertoire
