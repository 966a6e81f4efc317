/*
 * Writes repertoire tasks as rows and relies on the table's unique conflicts, so repeating the
 * same call adds nothing. store_tasks sends each batch as one JSON array, unpacked by
 * jsonb_to_recordset into a single INSERT. Review-import rows go first, then deviation rows, then
 * links from deviations to their games in repertoire_task_games. It returns how many reviews and
 * deviations were new and how many older deviations gained games. add_failed_lines keeps one open
 * review-failed task per user and game and merges leaf ids into it.
 */
#include "repertoire/task_store.hpp"

#include <unordered_set>

namespace qm::repertoire {

namespace {

// Both deviation statements read the same JSON parameter $2 through this one row shape, so they
// see identical rows.
constexpr const char* DeviationRows =
    "jsonb_to_recordset($2::jsonb) AS x(kind text, repertoire bigint, hash bigint, move text, game bigint, payload jsonb)";

}  // namespace

Stored store_tasks(db::Connection& c, std::int64_t user, const std::vector<ReviewTask>& reviews, const std::vector<DeviationTask>& deviations) {
  Stored out;
  const std::string who = std::to_string(user);
  if (!reviews.empty()) {
    http::Json rows = http::Json::array();
    for (const auto& t : reviews) rows.push_back({{"repertoire", t.repertoire}, {"game", t.game}, {"payload", t.payload}});
    // A review that already exists for the same user, repertoire and game is skipped, so `created`
    // counts only new rows.
    out.created = c.exec("INSERT INTO repertoire_tasks (user_id, kind, game_id, repertoire_id, payload) "
                         "SELECT $1, 'review-import', x.game, x.repertoire, x.payload "
                         "FROM jsonb_to_recordset($2::jsonb) AS x(repertoire bigint, game bigint, payload jsonb) "
                         "ON CONFLICT (user_id, repertoire_id, game_id) WHERE kind = 'review-import' DO NOTHING",
                         {who, rows.dump()})
                      .affected();
  }
  if (deviations.empty()) return out;
  http::Json rows = http::Json::array();
  for (const auto& t : deviations)
    rows.push_back({{"kind", t.mine ? "deviation-mine" : "deviation-theirs"}, {"repertoire", t.repertoire}, {"hash", std::int64_t(t.hash)},
                    {"move", t.move}, {"game", t.game}, {"payload", t.payload}});
  const std::string json = rows.dump();
  // When one batch holds several games with the same deviation key, DISTINCT ON with this ORDER BY
  // keeps the row with the lowest game id, and that game becomes the task's game.
  const auto created = c.exec(std::string("INSERT INTO repertoire_tasks (user_id, kind, game_id, repertoire_id, position_hash, played_move, payload) "
                                          "SELECT DISTINCT ON (x.kind, x.repertoire, x.hash, x.move) $1, x.kind, x.game, x.repertoire, x.hash, x.move, x.payload FROM ") +
                                  DeviationRows +
                                  " ORDER BY x.kind, x.repertoire, x.hash, x.move, x.game "
                                  "ON CONFLICT (user_id, kind, repertoire_id, position_hash, played_move) "
                                  "WHERE kind IN ('deviation-mine', 'deviation-theirs') DO NOTHING RETURNING id",
                              {who, json});
  // Ids of the deviation tasks this call created; RETURNING gives nothing for conflicts.
  std::unordered_set<std::int64_t> fresh;
  for (int i = 0; i < created.rows(); ++i) fresh.insert(created.int64(i, 0));
  out.deviationsCreated = std::int64_t(fresh.size());
  // Each game counts once per deviation, however often it is checked again.
  const auto linked = c.exec(std::string("INSERT INTO repertoire_task_games (task_id, game_id) SELECT DISTINCT t.id, x.game FROM ") + DeviationRows +
                                 " JOIN repertoire_tasks t ON t.user_id = $1 AND t.kind = x.kind AND t.repertoire_id = x.repertoire "
                                 "AND t.position_hash = x.hash AND t.played_move = x.move "
                                 "AND t.kind IN ('deviation-mine', 'deviation-theirs') ON CONFLICT DO NOTHING RETURNING task_id",
                             {who, json});
  // Only tasks that existed before and gained at least one new game count as bumped. For example,
  // a new deviation A from games 1 and 2 plus an old deviation B seen in new game 3 gives created
  // 1 and bumped 1.
  std::unordered_set<std::int64_t> bumped;
  for (int i = 0; i < linked.rows(); ++i)
    if (!fresh.count(linked.int64(i, 0))) bumped.insert(linked.int64(i, 0));
  out.deviationsBumped = std::int64_t(bumped.size());
  return out;
}

void add_failed_lines(db::Connection& c, std::int64_t user, std::int64_t game, const std::string& leaves) {
  // The game's collection goes in as repertoire_id. If the game is missing, the SELECT yields no
  // row and nothing is inserted. The conflict applies only while the task is open, so new failures
  // after it is closed start a new task; otherwise the stored and new leaf ids, kept as text, are
  // merged without duplicates.
  c.exec("INSERT INTO repertoire_tasks (user_id, kind, game_id, repertoire_id, payload) "
         "SELECT $1, 'review-failed', g.id, g.collection_id, jsonb_build_object('failedLeafIds', to_jsonb($3::bigint[]::text[])) FROM games g WHERE g.id = $2 "
         "ON CONFLICT (user_id, game_id) WHERE kind = 'review-failed' AND status = 'open' DO UPDATE SET payload = "
         "repertoire_tasks.payload || jsonb_build_object('failedLeafIds', (SELECT jsonb_agg(DISTINCT v) FROM jsonb_array_elements("
         "coalesce(repertoire_tasks.payload->'failedLeafIds', '[]'::jsonb) || to_jsonb($3::bigint[]::text[])) v))",
         {std::to_string(user), std::to_string(game), leaves});
}

}  // namespace qm::repertoire
