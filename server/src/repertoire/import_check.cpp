/*
 * Runs an import's repertoire check in batches of game ids above the import's check_cursor, each
 * batch in its own transaction. The import row is read only while it is running with a cursor set.
 * A single GameChecker is built and reused for every batch. Each batch is selected, checked, and
 * committed together with the new cursor and a log line. An empty batch closes the import as 'ok'.
 */
#include "repertoire/import_check.hpp"

#include <string>

#include "repertoire/game_checker.hpp"

namespace qm::repertoire {

namespace {

constexpr int Batch = 500;

std::string number_text(std::int64_t n) { return std::to_string(n); }

}  // namespace

void run_import_check(db::Connection& c, std::int64_t import_id, const std::atomic<bool>& stop) {
  const std::string id = std::to_string(import_id);
  const auto due = c.exec("SELECT collection_id, user_id, check_cursor, "
                          "(SELECT count(*) FROM games g WHERE g.import_id = i.id AND g.collection_id = i.collection_id AND g.deleted_at IS NULL) "
                          "FROM imports i WHERE id = $1 AND status = 'running' AND check_cursor IS NOT NULL AND user_id IS NOT NULL",
                          {id});
  // Nothing is due: the import is not running, has no cursor, or has no user.
  if (!due.rows()) return;
  const std::int64_t collection = due.int64(0, 0), user = due.int64(0, 1), total = due.int64(0, 3);
  std::int64_t cursor = due.int64(0, 2);
  // A cursor of 0 means no batch has been committed yet, so the opening log line is written.
  if (cursor == 0) c.exec("UPDATE imports SET log = log || $2 WHERE id = $1", {id, "Checking the new games against your repertoires.\n"});

  // The checker's reads of preferences and repertoires run in one transaction, committed before
  // the batches begin.
  c.exec("BEGIN");
  GameChecker checker(c, user, collection, GameChecker::Import);
  c.exec("COMMIT");
  // Counts survive a restart in the log only; this run counts what it checks itself.
  std::vector<PlayedGame> games;
  // `stop` is only tested between batches, so a started batch always commits or rolls back first.
  while (!stop) {
    c.exec("BEGIN");
    try {
      // Ids are ascending and above the cursor, so each game falls into exactly one committed
      // batch.
      const auto r = c.exec(std::string("SELECT ") + PlayedColumns +
                                " FROM games WHERE collection_id = $2 AND deleted_at IS NULL AND id > $3 AND import_id = $1 ORDER BY id LIMIT " +
                                std::to_string(Batch),
                            {id, std::to_string(collection), std::to_string(cursor)});
      games.clear();
      for (int i = 0; i < r.rows(); ++i) games.push_back(played_game(r, i));
      if (games.empty()) {
        const CheckCounts& n = checker.counts;
        c.exec("UPDATE imports SET check_cursor = NULL, status = 'ok', finished_at = now(), "
               "elapsed_ms = (extract(epoch FROM clock_timestamp() - started_at) * 1000)::bigint, log = log || $2 WHERE id = $1",
               {id, "Repertoire check done: " + number_text(n.matches) + " games reach a repertoire, " + number_text(n.created) + " review tasks and " +
                        number_text(n.deviationsCreated) + " deviation tasks created.\n"});
        c.exec("COMMIT");
        return;
      }
      // Without repertoires, games are not checked but the cursor still advances. The scanned
      // count then stays 0 in the log.
      if (checker.repertoires() > 0) checker.check(c, games);
      // The batch is ordered by id, so its last game holds the highest id.
      cursor = games.back().id;
      c.exec("UPDATE imports SET check_cursor = $2, log = log || $3 WHERE id = $1",
             {id, std::to_string(cursor), "Checked " + number_text(checker.counts.scanned) + " of " + number_text(total) + " games.\n"});
      c.exec("COMMIT");
    } catch (...) {
      // Undoes the batch's tasks, cursor and log line together, then passes the error on.
      c.exec("ROLLBACK");
      throw;
    }
  }
}

}  // namespace qm::repertoire
