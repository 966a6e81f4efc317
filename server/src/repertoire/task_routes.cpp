// /repertoire-tasks: the user's tasks listed, counted, opened, closed, reopened and worked on.
#include "auth/session.hpp"
#include "chess/fen_text.hpp"
#include "chess/position.hpp"
#include "chess/san.hpp"
#include "chess/uci.hpp"
#include "collections/access.hpp"
#include "collections/game_rows.hpp"
#include "games/game_store.hpp"
#include "games/save_to_model.hpp"
#include "http/fields.hpp"
#include "http/query_fields.hpp"
#include "repertoire/routes.hpp"
#include "repertoire/task_json.hpp"

namespace qm::repertoire {

namespace {

// Upper bound on the rows a list request returns; it is passed to tasks_json as its limit.
constexpr int MaxListed = 500;

// A missing "status" reads as the empty string and so fails like any other value outside the three
// stored statuses. Both PATCH routes call this before their transaction starts, so a bad body
// never touches the database.
std::string status_field(const http::Json& body) {
  const auto status = http::opt_string(body, "status", 20).value_or("");
  if (status != "open" && status != "done" && status != "dismissed")
    http::fail(400, "bad_request", "'status' must be open, done or dismissed.");
  return status;
}

// Authentication, row locks and writes all run inside the single transaction that
// app.db.transaction opens, and the Json that `work` returns becomes the response body. `work`
// gets the authenticated user's id, not the request.
template <class F>
http::Response as_user(app::App& app, http::Request& req, F&& work) {
  return http::Response::json(app.db.transaction([&](db::Connection& c) { return work(c, auth::authenticate(app, c, req).id); }));
}

// The user's task row, locked; 404 for anyone else's.
struct TaskRow {
  // game, repertoire and workGame come from nullable columns; the work and save-to-model routes
  // answer 409 when the ones they need are absent.
  std::int64_t id;
  std::optional<std::int64_t> game, repertoire, workGame;
  http::Json payload;
};

// Both id and user_id are in the WHERE, so another user's task gives the same 404 as a missing
// one. FOR UPDATE holds the row until the surrounding as_user transaction ends.
TaskRow lock_task(db::Connection& c, std::int64_t user, const std::string& path_id) {
  const std::int64_t id = collections::path_id(path_id);
  const auto r = c.exec("SELECT id, game_id, repertoire_id, work_game_id, payload::text FROM repertoire_tasks WHERE id = $1 AND user_id = $2 FOR UPDATE",
                        {std::to_string(id), std::to_string(user)});
  if (!r.rows()) http::fail(404, "not_found", "There is no such task.");
  return {id, r.opt_int64(0, 1), r.opt_int64(0, 2), r.opt_int64(0, 3), http::Json::parse(r.text(0, 4))};
}

// The repertoire's moves added as side lines where the task's position stands in the game.
void add_expected_moves(Game& game, const http::Json& payload) {
  // Without a string "fen" and an array "expectedSan" in the payload, the game is left as it was.
  const auto fen = payload.find("fen");
  const auto expected = payload.find("expectedSan");
  if (fen == payload.end() || !fen->is_string() || expected == payload.end() || !expected->is_array()) return;
  const std::string key = position_key(fen->get<std::string>());
  std::optional<NodeId> parent;
  // With no startingFen header the standard start position is assumed. When the task's position is
  // the start, parent becomes NoNode, so the moves hang from the very beginning.
  if (position_key(game.header.startingFen.value_or("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1")) == key) parent = NoNode;
  // The first node with the position becomes the parent; a later node replaces it only if it is on
  // the main line, and the first main-line match ends the search. For example, a side-line match
  // at node 7 followed by a main-line match at node 12 gives parent 12.
  for (const MoveNode& n : game.nodes)
    if (n.fen == key && (!parent || n.isMainLine)) {
      parent = n.id;
      if (n.isMainLine) break;
    }
  if (!parent) return;
  // position_key keeps only part of a FEN, so full_fen rebuilds one that Position can parse; an
  // unparsable key adds nothing.
  const auto pos = Position::from_fen(full_fen(key));
  if (!pos) return;
  // One set of fresh node ids is shared by every move added below.
  const NextId next = new_node_ids(game);
  // Every SAN is parsed against the same position, so each becomes an alternative from the same
  // parent. Non-strings and moves that do not parse are skipped without error.
  for (const auto& san : *expected) {
    if (!san.is_string()) continue;
    const auto move = parse_san(*pos, san.get<std::string>());
    if (!move) continue;
    const std::string uci = move_to_uci(*move);
    // The UCI text is split into squares: "e7e8q" gives from "e7", to "e8" and promotion 'q',
    // while "g1f3" gives no promotion.
    SquareMove sq{uci.substr(0, 2), uci.substr(2, 2), uci.size() > 4 ? std::optional<char>(uci[4]) : std::nullopt};
    add_move(game, *parent, sq, false, false, next);
  }
}

}  // namespace

void add_task_routes(app::App& app) {
  app.router.add("GET", "/api/repertoire-tasks", [&app](http::Request& req) {
    return as_user(app, req, [&](db::Connection& c, std::int64_t user) {
      // "closed" is every status but open, that is done and dismissed. The defaults are open
      // tasks, newest first by creation.
      const auto status = http::query_text(req.query, "status").value_or("open");
      if (status != "open" && status != "closed") http::fail(400, "bad_request", "'status' must be open or closed.");
      const auto dir = http::query_text(req.query, "dir").value_or("desc");
      if (dir != "asc" && dir != "desc") http::fail(400, "bad_request", "'dir' must be asc or desc.");
      // task_order yields nothing for a sort key it does not know, which answers 400.
      const auto order = task_order(http::query_text(req.query, "sort").value_or("created"), dir == "asc");
      if (!order) http::fail(400, "bad_request", "Unknown sort key.");
      // The filter goes in as SQL text, but it is only ever one of these two fixed strings.
      return tasks_json(c, user, status == "open" ? "t.status = 'open'" : "t.status <> 'open'", {}, *order, MaxListed);
    });
  });

  app.router.add("GET", "/api/repertoire-tasks/count", [&app](http::Request& req) {
    return as_user(app, req, [&](db::Connection& c, std::int64_t user) {
      return http::Json{
          {"open", c.exec("SELECT count(*) FROM repertoire_tasks WHERE user_id = $1 AND status = 'open'", {std::to_string(user)}).int64(0, 0)}};
    });
  });

  app.router.add("GET", "/api/repertoire-tasks/{id}", [&app](http::Request& req) {
    return as_user(app, req, [&](db::Connection& c, std::int64_t user) { return task_json(c, user, collections::path_id(req.params["id"])); });
  });

  app.router.add("PATCH", "/api/repertoire-tasks/bulk", [&app](http::Request& req) {
    const http::Json body = req.json();
    const std::string status = status_field(body);
    const auto ids = body.find("ids");
    // The whole body is checked before any transaction. Up to 10000 ids are accepted, each as a
    // string or an integer; a single bad entry fails the request, and then nothing changes.
    if (ids == body.end() || !ids->is_array() || ids->size() > 10000) http::fail(400, "bad_request", "'ids' must be a list of task ids.");
    std::vector<std::int64_t> list;
    for (const auto& v : *ids) {
      const auto id = v.is_string() ? collections::parse_id(v.get<std::string>()) : v.is_number_integer() ? std::optional(v.get<std::int64_t>()) : std::nullopt;
      if (!id) http::fail(400, "bad_request", "'ids' must be a list of task ids.");
      list.push_back(*id);
    }
    return as_user(app, req, [&](db::Connection& c, std::int64_t user) {
      // The user_id condition skips ids of unknown tasks or of other users without error. Because
      // each row matches ANY at most once, a repeated id is counted once in "updated".
      const int changed = c.exec("UPDATE repertoire_tasks SET status = $3 WHERE user_id = $1 AND id = ANY($2::bigint[])",
                                 {std::to_string(user), collections::id_array(list), status})
                              .affected();
      return http::Json{{"updated", changed}};
    });
  });

  app.router.add("PATCH", "/api/repertoire-tasks/{id}", [&app](http::Request& req) {
    const http::Json body = req.json();
    const std::string status = status_field(body);
    return as_user(app, req, [&](db::Connection& c, std::int64_t user) {
      const TaskRow t = lock_task(c, user, req.params["id"]);
      // The lock taken first gives 404 for a task that is not the user's; the response is the task
      // as it reads after the update.
      c.exec("UPDATE repertoire_tasks SET status = $2 WHERE id = $1", {std::to_string(t.id), status});
      return task_json(c, user, t.id);
    });
  });

  app.router.add("DELETE", "/api/repertoire-tasks/{id}", [&app](http::Request& req) {
    return as_user(app, req, [&](db::Connection& c, std::int64_t user) {
      const TaskRow t = lock_task(c, user, req.params["id"]);
      c.exec("DELETE FROM repertoire_tasks WHERE id = $1", {std::to_string(t.id)});
      return http::Json{{"deleted", true}};
    });
  });

  // The task's row lock makes concurrent calls wait for the first, which leaves its game behind.
  app.router.add("POST", "/api/repertoire-tasks/{id}/work", [&app](http::Request& req) {
    return as_user(app, req, [&](db::Connection& c, std::int64_t user) {
      const TaskRow t = lock_task(c, user, req.params["id"]);
      // Once a working game exists it is returned as it stands, so repeated calls create no
      // further copies.
      if (t.workGame) return http::Json{{"gameId", std::to_string(*t.workGame)}};
      if (!t.game) http::fail(409, "no_game", "The task's game no longer exists.");
      // The caller must be an editor of the original game's collection, and the copy is inserted
      // into that same collection.
      const std::int64_t collection = collections::require_game_role(c, user, *t.game, collections::Role::Editor);
      games::StoredGame copy = games::read_game(c, *t.game);
      // Only the copy gets the repertoire's moves; the original game is left unchanged.
      add_expected_moves(copy.game, t.payload);
      const std::int64_t work = collections::insert_whole_game(c, collection, copy.game, copy.gameType);
      // The copy's id is recorded while the row is still locked, so a call that was waiting on the
      // lock sees it.
      c.exec("UPDATE repertoire_tasks SET work_game_id = $2 WHERE id = $1", {std::to_string(t.id), std::to_string(work)});
      return http::Json{{"gameId", std::to_string(work)}};
    });
  });

  app.router.add("POST", "/api/repertoire-tasks/{id}/save-to-model", [&app](http::Request& req) {
    return as_user(app, req, [&](db::Connection& c, std::int64_t user) {
      const TaskRow t = lock_task(c, user, req.params["id"]);
      // Saving needs both the game and the repertoire; a task without either answers 409.
      if (!t.game || !t.repertoire) http::fail(409, "no_game", "The task has no game or repertoire to save to.");
      return games::save_to_model(c, user, *t.game, t.repertoire);
    });
  });
}

}  // namespace qm::repertoire
