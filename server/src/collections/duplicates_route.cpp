// Check duplicates within a collection: a preview of the pairs, or their removal, in one transaction.
#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/duplicates.hpp"
#include "collections/game_rows.hpp"
#include "collections/routes.hpp"
#include "game/encoding.hpp"
#include "games/tree_facts.hpp"
#include "http/fields.hpp"

namespace qm::collections {

namespace {

// A preview lists this many pairs at most; applying removes them all.
constexpr std::size_t PreviewPairs = 200;

// Rows stored before main lines were keyed get their key once, here.
void key_older_rows(db::Connection& c, std::int64_t collection) {
  const db::Result r = c.exec("SELECT id, tree FROM games WHERE collection_id = $1 AND main_line_key IS NULL", {std::to_string(collection)});
  if (r.rows() == 0) return;
  http::Json keys = http::Json::array();
  for (int i = 0; i < r.rows(); ++i)
    if (auto game = decode_game(r.bytes(i, 1))) keys.push_back({{"id", r.int64(i, 0)}, {"key", games::tree_facts(*game).mainLineKey}});
  c.exec("UPDATE games g SET main_line_key = k.key FROM jsonb_to_recordset($1::jsonb) AS k (id bigint, key bigint) WHERE g.id = k.id", {keys.dump()});
}

http::Json side_json(const DuplicateCandidate& g) {
  const auto text = [](const std::string& s) { return s.empty() ? http::Json() : http::Json(s); };
  return {{"id", std::to_string(g.id)}, {"white", text(g.white)}, {"black", text(g.black)}, {"event", text(g.event)},
          {"gameDate", text(g.gameDate)}, {"moveCount", g.moveCount}};
}

}  // namespace

void add_duplicates_route(app::App& app) {
  app.router.add("POST", "/api/collections/{id}/check-duplicates", [&app](http::Request& req) {
    const std::int64_t id = path_id(req.params.at("id"));
    const bool apply = http::opt_bool(req.json(), "apply").value_or(false);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      require_role(c, auth::authenticate(app, c, req).id, id, Role::Admin);
      // Two checks of one collection at once would each remove what the other keeps.
      c.exec("SELECT 1 FROM collections WHERE id = $1 FOR UPDATE", {std::to_string(id)});
      key_older_rows(c, id);
      const db::Result r = c.exec(
          "SELECT id, coalesce(white, ''), coalesce(black, ''), coalesce(event, ''), coalesce(game_date, ''), ply_count + variant_move_count, "
          "main_line_key FROM games WHERE collection_id = $1 AND deleted_at IS NULL",
          {std::to_string(id)});
      std::vector<DuplicateCandidate> games;
      games.reserve(std::size_t(r.rows()));
      for (int i = 0; i < r.rows(); ++i)
        games.push_back({r.int64(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4), int(r.int64(i, 5)), r.int64(i, 6)});
      const std::vector<DuplicatePair> pairs = duplicates_within(games);
      if (apply) {
        std::vector<std::int64_t> removed;
        for (const DuplicatePair& p : pairs) removed.push_back(p.remove->id);
        if (!removed.empty())
          c.exec("UPDATE games SET deleted_at = now() WHERE id = ANY($1::bigint[])", {id_array(removed)});
        return http::Json{{"removed", removed.size()}, {"refreshing", false}};
      }
      http::Json shown = http::Json::array();
      for (std::size_t i = 0; i < pairs.size() && i < PreviewPairs; ++i) shown.push_back({{"keep", side_json(*pairs[i].keep)}, {"remove", side_json(*pairs[i].remove)}});
      return http::Json{{"pairs", shown}, {"duplicates", pairs.size()}};
    }));
  }, http::Work::Heavy);
}

}  // namespace qm::collections
