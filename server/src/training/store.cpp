/*
 * Reads and writes training records and result rows with SQL through `db::Connection`.
 * `RecordColumns` fixes the column order that `record_at` decodes, with timestamps turned into
 * epoch milliseconds; the single-record, locked and per-collection reads all share it.
 * `lock_record` and `store_record` are used together inside one transaction. `insert_result`
 * writes the result and its day tally in one statement and reports whether the row was new. The
 * collection queries derive a training category from the defined uses and the caller's own.
 */
#include "training/store.hpp"

#include "collections/record.hpp"
#include "training/categories.hpp"
#include "training/zone.hpp"

namespace qm::training {

namespace {

// Due and last-attempt times come back as bigint milliseconds, and JSON columns as text.
// `record_at` reads them by position, so the two lists must change together.
const char* RecordColumns = R"(state, (extract(epoch FROM due_at) * 1000)::bigint, attempts, successes, failures, consecutive_successes,
  total_correct_moves, total_wrong_moves, last_result, last_correct_moves, last_wrong_moves,
  (extract(epoch FROM last_attempt_at) * 1000)::bigint, last_lines_trained, last_lines_total, excluded,
  session_state::text, learn_state::text)";

std::optional<int> opt_int(const db::Result& r, int row, int col) {
  auto v = r.opt_int64(row, col);
  return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

nlohmann::json opt_json(const db::Result& r, int row, int col) {
  auto v = r.opt_text(row, col);
  // Parses a JSON column's text; SQL NULL becomes JSON null, which is the record's "none" value.
  return v ? nlohmann::json::parse(*v) : nlohmann::json();
}

// Columns from `first` on, in RecordColumns order.
TrainingRecord record_at(const db::Result& r, int i, int first) {
  TrainingRecord t;
  t.state = r.text(i, first);
  t.dueMs = r.int64(i, first + 1);
  t.attempts = static_cast<int>(r.int64(i, first + 2));
  t.successes = static_cast<int>(r.int64(i, first + 3));
  t.failures = static_cast<int>(r.int64(i, first + 4));
  t.consecutiveSuccesses = static_cast<int>(r.int64(i, first + 5));
  t.totalCorrectMoves = r.int64(i, first + 6);
  t.totalWrongMoves = r.int64(i, first + 7);
  t.lastResult = r.opt_text(i, first + 8);
  t.lastCorrectMoves = opt_int(r, i, first + 9);
  t.lastWrongMoves = opt_int(r, i, first + 10);
  t.lastAttemptMs = r.opt_int64(i, first + 11);
  t.lastLinesTrained = opt_int(r, i, first + 12);
  t.lastLinesTotal = opt_int(r, i, first + 13);
  t.excluded = r.boolean(i, first + 14);
  t.sessionState = opt_json(r, i, first + 15);
  t.learnState = opt_json(r, i, first + 16);
  return t;
}

// An absent value is passed as SQL NULL, a present one as its decimal text.
db::Param param(const std::optional<int>& v) { return v ? db::Param(std::to_string(*v)) : std::nullopt; }
// A null JSON state is stored as SQL NULL, not as the JSON literal null.
db::Param json_param(const nlohmann::json& v) { return v.is_null() ? std::nullopt : db::Param(v.dump()); }

}  // namespace

std::optional<TrainingRecord> load_record(db::Connection& c, std::int64_t user, std::int64_t game) {
  auto r = c.exec(std::string("SELECT ") + RecordColumns + " FROM training_records WHERE user_id = $1 AND game_id = $2",
                  {std::to_string(user), std::to_string(game)});
  // No row means this user never trained the game.
  if (!r.rows()) return std::nullopt;
  return record_at(r, 0, 0);
}

TrainingRecord lock_record(db::Connection& c, std::int64_t user, std::int64_t game) {
  // The insert makes sure a row exists and does nothing when one already does, so the SELECT … FOR
  // UPDATE that follows finds a row to lock.
  c.exec("INSERT INTO training_records (user_id, game_id) VALUES ($1, $2) ON CONFLICT DO NOTHING", {std::to_string(user), std::to_string(game)});
  auto r = c.exec(std::string("SELECT ") + RecordColumns + " FROM training_records WHERE user_id = $1 AND game_id = $2 FOR UPDATE",
                  {std::to_string(user), std::to_string(game)});
  return record_at(r, 0, 0);
}

void store_record(db::Connection& c, std::int64_t user, std::int64_t game, const TrainingRecord& t) {
  // Times are written back as 'epoch' plus a millisecond interval; a NULL last-attempt parameter
  // makes the sum, and so the column, NULL.
  c.exec(R"(UPDATE training_records SET state = $3, due_at = 'epoch'::timestamptz + $4::bigint * interval '1 millisecond',
  attempts = $5, successes = $6, failures = $7, consecutive_successes = $8, total_correct_moves = $9, total_wrong_moves = $10,
  last_result = $11, last_correct_moves = $12, last_wrong_moves = $13,
  last_attempt_at = 'epoch'::timestamptz + $14::bigint * interval '1 millisecond',
  last_lines_trained = $15, last_lines_total = $16, excluded = $17, session_state = $18::jsonb, learn_state = $19::jsonb
WHERE user_id = $1 AND game_id = $2)",
         {std::to_string(user), std::to_string(game), t.state, std::to_string(t.dueMs), std::to_string(t.attempts),
          std::to_string(t.successes), std::to_string(t.failures), std::to_string(t.consecutiveSuccesses),
          std::to_string(t.totalCorrectMoves), std::to_string(t.totalWrongMoves), t.lastResult, param(t.lastCorrectMoves),
          param(t.lastWrongMoves), t.lastAttemptMs ? db::Param(std::to_string(*t.lastAttemptMs)) : std::nullopt,
          param(t.lastLinesTrained), param(t.lastLinesTotal), t.excluded ? "true" : "false", json_param(t.sessionState),
          json_param(t.learnState)});
}

std::vector<std::pair<std::string, TrainingRecord>> collection_records(db::Connection& c, std::int64_t user, std::int64_t collection) {
  // The join restricts rows to the collection and drops deleted games. The game id is column 0, so
  // `record_at` starts at column 1.
  auto r = c.exec(std::string("SELECT g.id, ") + RecordColumns +
                      " FROM training_records t JOIN games g ON g.id = t.game_id"
                      " WHERE t.user_id = $1 AND g.collection_id = $2 AND g.deleted_at IS NULL",
                  {std::to_string(user), std::to_string(collection)});
  std::vector<std::pair<std::string, TrainingRecord>> out;
  out.reserve(r.rows());
  for (int i = 0; i < r.rows(); ++i) out.emplace_back(r.text(i, 0), record_at(r, i, 1));
  return out;
}

bool insert_result(db::Connection& c, std::int64_t user, const ResultRow& row, const std::string& zone, const std::string& answer) {
  // Line-based attempts are counted by their lines, already sent one by one.
  const bool counted = row.kind == "line" || !row.lineBased;
  // `ins` yields a row only when the result id is new for this user. `tally` adds to the day's
  // counts only from that row, and only when $10 is true, so a replayed answer is neither stored
  // nor counted twice. The final count is 1 for a new result and 0 for a duplicate.
  auto r = c.exec(R"(WITH ins AS (
  INSERT INTO training_results (user_id, result_id, game_id, kind, category, line_based, success, at, local_day, answer, failed_leaf_ids)
  VALUES ($1, $2::uuid, $3, $4, $5, $7::boolean, $8::boolean, 'epoch'::timestamptz + $6::bigint * interval '1 millisecond', $9::date, $11::jsonb,
          $12::bigint[])
  ON CONFLICT (user_id, result_id) DO NOTHING
  RETURNING user_id, local_day, category, success),
tally AS (
  INSERT INTO training_day_counts AS d (user_id, local_day, category, count, successes, failures)
  SELECT user_id, local_day, coalesce(category, ''), 1, success::int, (NOT success)::int FROM ins WHERE $10::boolean
  ON CONFLICT (user_id, local_day, category, recorded_here)
  DO UPDATE SET count = d.count + 1, successes = d.successes + excluded.successes, failures = d.failures + excluded.failures)
SELECT count(*) FROM ins)",
                  {std::to_string(user), row.resultId, std::to_string(row.game), row.kind, row.category, std::to_string(row.atMs),
                   row.lineBased ? "true" : "false", row.success ? "true" : "false", days_at(c, row.atMs, zone).day, counted ? "true" : "false", answer, row.failedLeafIds});
  return r.int64(0, 0) > 0;
}

std::optional<std::string> stored_answer(db::Connection& c, std::int64_t user, const std::string& result_id) {
  auto r = c.exec("SELECT answer::text FROM training_results WHERE user_id = $1 AND result_id = $2::uuid", {std::to_string(user), result_id});
  // None both when no row exists and when its stored answer is NULL.
  return r.rows() ? r.opt_text(0, 0) : std::nullopt;
}

std::optional<std::string> collection_category(db::Connection& c, std::int64_t user, std::int64_t collection) {
  auto r = c.exec(R"(SELECT array_to_json(c.uses)::text, coalesce(array_to_json(s.my_uses)::text, '[]')
  FROM collections c LEFT JOIN collection_user_settings s ON s.collection_id = c.id AND s.user_id = $1 WHERE c.id = $2)",
                  {std::to_string(user), std::to_string(collection)});
  // No row means the collection is missing; otherwise the category follows from the effective uses
  // and may itself be none.
  if (!r.rows()) return std::nullopt;
  auto defined = collections::text_list(r.text(0, 0)), own = collections::text_list(r.text(0, 1));
  return category_of(collections::kind_of(collections::effective_uses(defined, own)));
}

std::vector<TrainableCollection> trainable_collections(db::Connection& c, std::int64_t user) {
  // Collections without settings count as active but not training-enabled, and those with a
  // history year are left out. Results are ordered by case-insensitive name, then id.
  auto r = c.exec(R"(SELECT c.id, c.name, array_to_json(c.uses)::text, coalesce(array_to_json(s.my_uses)::text, '[]'), c.game_count
  FROM collections c
  JOIN collection_access a ON a.collection_id = c.id AND a.user_id = $1
  LEFT JOIN collection_user_settings s ON s.collection_id = c.id AND s.user_id = $1
 WHERE c.history_year IS NULL AND coalesce(s.is_active, true) AND coalesce(s.training_enabled, false)
 ORDER BY lower(c.name), c.id)",
                  {std::to_string(user)});
  std::vector<TrainableCollection> out;
  for (int i = 0; i < r.rows(); ++i) {
    auto defined = collections::text_list(r.text(i, 2)), own = collections::text_list(r.text(i, 3));
    collections::Kind kind = collections::kind_of(collections::effective_uses(defined, own));
    auto category = category_of(kind);
    // Collections whose kind maps to no training category are skipped.
    if (!category) continue;
    out.push_back({r.int64(i, 0), r.text(i, 1), kind, *category, r.int64(i, 4)});
  }
  return out;
}

}  // namespace qm::training
