/*
 * Stores earlier states of a game as whole copies in the editing user's History collection for the
 * current year, with a game_versions row linking each copy to its game, its user and its kind.
 * keep_version runs before an edit. It stores nothing for a History copy, always stores when moves
 * are removed, and otherwise stores a daily version only if the user has none for this game since
 * the day began. The routes list a user's versions of a game and restore one. A restore first
 * keeps the state it replaces, then raises the id mark so that no node id is ever reused.
 */
#include "games/versions.hpp"

#include <algorithm>

#include "collections/collection_rows.hpp"
#include "collections/game_rows.hpp"
#include "games/game_access.hpp"
#include "games/routes.hpp"

namespace qm::games {

namespace {

const char* kind_text(VersionKind kind) {
  switch (kind) {
    case VersionKind::Daily: return "daily";
    case VersionKind::BeforeDelete: return "before_delete";
    case VersionKind::BeforeRestore: return "before_restore";
  }
  // This is reached only by a value outside the three named kinds, which is then recorded as
  // daily.
  return "daily";
}

// The user's History collection of the current year, made when first needed.
std::int64_t history_collection(db::Connection& c, std::int64_t user) {
  const std::string owner = std::to_string(user);
  // One maker at a time per user, so two edits cannot make two collections for one year.
  c.exec("SELECT pg_advisory_xact_lock(7361, $1::int)", {std::to_string(user % 2147483647)});
  const db::Result found = c.exec(
      "SELECT id FROM collections WHERE owner_id = $1 AND history_year = extract(year FROM now())::int ORDER BY id LIMIT 1", {owner});
  if (found.rows()) return found.int64(0, 0);
  // The year comes from the database clock, the same clock the lookup above uses, so the two
  // always agree.
  const std::string year = c.exec("SELECT extract(year FROM now())::int::text").text(0, 0);
  const std::int64_t id = collections::create_collection(c, user, {"History " + year, "", "", {}});
  // history_year is set only after the collection exists; later lookups find the collection by
  // this column.
  c.exec("UPDATE collections SET history_year = $2::int WHERE id = $1", {std::to_string(id), year});
  return id;
}

// Finds the largest node id in the game, starting from NoNode, so that a restore keeps ids that
// were already used beyond the stored mark.
NodeId highest_id(const Game& game) {
  NodeId highest = NoNode;
  for (const MoveNode& n : game.nodes) highest = std::max(highest, n.id);
  return highest;
}

void store_version(db::Connection& c, std::int64_t game_id, std::int64_t user, const StoredGame& state, VersionKind kind) {
  // The copy goes into the History collection of the user making the change, whoever owns the
  // game.
  const std::int64_t copy = collections::insert_whole_game(c, history_collection(c, user), state.game, state.gameType);
  c.exec("INSERT INTO game_versions (game_id, copy_id, user_id, kind) VALUES ($1, $2, $3, $4)",
         {std::to_string(game_id), std::to_string(copy), std::to_string(user), kind_text(kind)});
}

}  // namespace

bool is_history_copy(db::Connection& c, std::int64_t game_id) {
  return c.exec("SELECT 1 FROM game_versions WHERE copy_id = $1", {std::to_string(game_id)}).rows() > 0;
}

void refuse_history_copy(db::Connection& c, std::int64_t game_id) {
  if (is_history_copy(c, game_id)) http::fail(403, "history_copy", "This is a copy kept in History: it cannot be changed this way.");
}

void keep_version(db::Connection& c, std::int64_t game_id, std::int64_t user, const StoredGame& before, bool removes_moves) {
  // Every edit asks this: one round trip for both questions.
  const db::Result r = c.exec(
      "SELECT EXISTS (SELECT 1 FROM game_versions WHERE copy_id = $1), "
      "EXISTS (SELECT 1 FROM game_versions WHERE game_id = $1 AND user_id = $2 AND state_at >= date_trunc('day', now()))",
      {std::to_string(game_id), std::to_string(user)});
  // The first column says the game is itself a History copy. Such a game never gets versions of
  // its own.
  if (r.boolean(0, 0)) return;
  // Removing moves stores a version even when a daily one already exists today. Otherwise a Daily
  // version is stored only when the second column finds none since midnight on the database clock.
  if (removes_moves) store_version(c, game_id, user, before, VersionKind::BeforeDelete);
  else if (!r.boolean(0, 1)) store_version(c, game_id, user, before, VersionKind::Daily);
}

void add_version_routes(app::App& app) {
  app.router.add("GET", "/api/games/{id}/history", [&app](http::Request& req) {
    return with_game_role(app, req, collections::Role::Editor, [](db::Connection& c, std::int64_t id, std::int64_t user) {
      // Only the caller's own versions are listed, newest first, with the id breaking ties.
      // moveCount is the copy's ply_count.
      const db::Result r = c.exec(
          "SELECT v.id, v.copy_id, v.kind, to_char(v.state_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'), g.ply_count "
          "FROM game_versions v JOIN games g ON g.id = v.copy_id WHERE v.game_id = $1 AND v.user_id = $2 ORDER BY v.state_at DESC, v.id DESC",
          {std::to_string(id), std::to_string(user)});
      http::Json versions = http::Json::array();
      for (int i = 0; i < r.rows(); ++i)
        versions.push_back({{"id", r.text(i, 0)}, {"copyId", r.text(i, 1)}, {"kind", r.text(i, 2)}, {"stateAt", r.text(i, 3)}, {"moveCount", r.int64(i, 4)}});
      return http::Response::json(versions);
    });
  });

  app.router.add("POST", "/api/games/{id}/history/{versionId}/restore", [&app](http::Request& req) {
    const std::string version = req.params.at("versionId");
    // A malformed version id gets the same 404 as one that does not exist.
    if (!collections::parse_id(version)) http::fail(404, "not_found", "The version does not exist.");
    return with_game_role(app, req, collections::Role::Editor, [&](db::Connection& c, std::int64_t id, std::int64_t user) {
      refuse_history_copy(c, id);
      // The version must belong both to this game and to the caller.
      const db::Result v = c.exec("SELECT copy_id FROM game_versions WHERE id = $1 AND game_id = $2 AND user_id = $3", {version, std::to_string(id), std::to_string(user)});
      if (!v.rows()) http::fail(404, "not_found", "The version does not exist.");
      StoredGame current = lock_game(c, id);
      // The state being replaced is kept first, so the restore itself can be undone.
      store_version(c, id, user, current, VersionKind::BeforeRestore);
      StoredGame restored = read_game(c, v.int64(0, 0));
      // Ids handed out since the copy was made stay spent: no id comes to name another move.
      restored.game.idMark = std::max({restored.game.idMark, current.game.idMark, highest_id(current.game)});
      save_game(c, id, restored);
      return http::Response::json({{"ok", true}});
    });
  });
}

}  // namespace qm::games
