/*
 * Reads and writes rows of the imports table: the new log row, the single log the client polls, a
 * collection's history, the latest import of the same bytes, and the sweep that fails imports a
 * stopped process left running. History and earlier-import lookups share one column list and one
 * row mapping, so both answer in the same JSON shape. Times are formatted as UTC text by SQL, not
 * by C++.
 */
#include "imports/import_rows.hpp"

namespace qm::imports {

const char* const StaleImportMessage = "The server stopped during the import; the games imported before that were kept.";

namespace {

// A to_char pattern giving an ISO 8601 style UTC time with milliseconds and the literal T and Z.
constexpr const char* Timestamp = "'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'";

// A running import's time is counted up to now, so the dialog's clock moves between batches.
const std::string HistoryColumns = std::string(
    "i.id, to_char(i.started_at AT TIME ZONE 'UTC', ") + Timestamp + "), i.file_name, i.file_size, u.username, i.status, "
    "i.imported, i.duplicates, i.errors, i.error_message";

// Columns are read by position in HistoryColumns order. The username is null when the left join
// finds no user, and error_message is null when there was no error; both become JSON null.
http::Json history_row(const db::Result& r, int row) {
  auto opt = [&](int col) { return r.null(row, col) ? http::Json() : http::Json(r.text(row, col)); };
  return {{"id", r.text(row, 0)},         {"startedAt", r.text(row, 1)},  {"fileName", r.text(row, 2)},
          {"fileSize", r.int64(row, 3)},  {"username", opt(4)},           {"status", r.text(row, 5)},
          {"imported", r.int64(row, 6)},  {"duplicates", r.int64(row, 7)}, {"errors", r.int64(row, 8)},
          {"errorMessage", opt(9)}};
}

}  // namespace

// A null filePath stores SQL null, as for uploads. The log starts with the waiting line or empty,
// and the new row's id is returned.
std::int64_t create_import(db::Connection& c, const NewImport& n) {
  return c.exec("INSERT INTO imports (collection_id, user_id, file_name, file_size, file_sha256, file_path, check_repertoire, log) "
                "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) RETURNING id",
                {std::to_string(n.collectionId), std::to_string(n.userId), n.fileName, std::to_string(n.fileSize), n.sha256,
                 n.filePath, n.checkRepertoire ? "true" : "false",
                 n.waiting ? "Waiting for the imports already running to finish.\n" : ""})
      .int64(0, 0);
}

http::Json import_log_json(db::Connection& c, std::int64_t import_id) {
  // For a running import, elapsed time is computed from clock_timestamp(), which keeps moving
  // inside a transaction unlike now(). An import started 1.5 s ago reports 1500; finished ones
  // report the stored elapsed_ms.
  auto r = c.exec("SELECT status, file_name, collection_id, total_games, imported, duplicates, errors, "
                  "CASE WHEN status = 'running' THEN (extract(epoch FROM clock_timestamp() - started_at) * 1000)::bigint "
                  "ELSE elapsed_ms END, log, error_message FROM imports WHERE id = $1",
                  {std::to_string(import_id)});
  if (!r.rows()) http::fail(404, "not_found", "The import does not exist.");
  return {{"id", std::to_string(import_id)},
          {"status", r.text(0, 0)},
          {"fileName", r.text(0, 1)},
          {"databaseId", r.text(0, 2)},
          {"totalGames", r.int64(0, 3)},
          {"imported", r.int64(0, 4)},
          {"duplicates", r.int64(0, 5)},
          {"errors", r.int64(0, 6)},
          {"elapsedMs", r.int64(0, 7)},
          {"log", r.text(0, 8)},
          {"errorMessage", r.null(0, 9) ? http::Json() : http::Json(r.text(0, 9))}};
}

std::optional<std::int64_t> import_collection(db::Connection& c, std::int64_t import_id) {
  auto r = c.exec("SELECT collection_id FROM imports WHERE id = $1", {std::to_string(import_id)});
  return r.rows() ? std::optional(r.int64(0, 0)) : std::nullopt;
}

// The id is a tie-breaker, so imports started in the same instant still come in a fixed order.
http::Json import_history(db::Connection& c, std::int64_t collection_id) {
  auto r = c.exec("SELECT " + HistoryColumns + " FROM imports i LEFT JOIN users u ON u.id = i.user_id "
                  "WHERE i.collection_id = $1 ORDER BY i.started_at DESC, i.id DESC",
                  {std::to_string(collection_id)});
  http::Json rows = http::Json::array();
  for (int i = 0; i < r.rows(); ++i) rows.push_back(history_row(r, i));
  return rows;
}

// Ordered by id rather than start time, so the row created last wins.
std::optional<http::Json> earlier_import(db::Connection& c, std::int64_t collection_id, const std::string& sha256) {
  auto r = c.exec("SELECT " + HistoryColumns + " FROM imports i LEFT JOIN users u ON u.id = i.user_id "
                  "WHERE i.collection_id = $1 AND i.file_sha256 = $2 ORDER BY i.id DESC LIMIT 1",
                  {std::to_string(collection_id), sha256});
  if (!r.rows()) return std::nullopt;
  return history_row(r, 0);
}

// Only running rows without a check_cursor are failed; those with one are the repertoire checks
// resume_checks continues. The message becomes error_message and is also appended as a log line.
// Returns how many rows changed.
int fail_stale_imports(db::Connection& c) {
  return c.exec("UPDATE imports SET status = 'error', error_message = $1, finished_at = now(), "
                "log = log || $1 || E'\\n' WHERE status = 'running' AND check_cursor IS NULL",
                {StaleImportMessage})
      .affected();
}

}  // namespace qm::imports
