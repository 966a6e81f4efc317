// The moves of many games at once, for the client to fold into one tree: a collection's games in
// its stored order, or chosen games. A very large collection is cut short, and the answer says so.
#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/game_list.hpp"
#include "collections/game_rows.hpp"
#include "game/encoding.hpp"
#include "games/node_json.hpp"
#include "games/routes.hpp"

namespace qm::games {

namespace {

// Enough for any opening study; a client folds this many nodes in well under a second.
constexpr std::size_t MaxGames = 5000;
// A game is added only if its nodes fit in what is left of this budget; otherwise the answer stops
// there and is marked truncated.
constexpr std::size_t MaxNodes = 200000;

// add_games reads these columns by position: 0 is the id, 1 to 6 are the header fields in this
// order, and 7 is the encoded tree.
constexpr const char* GameColumns = "g.id, g.white, g.black, g.result, g.game_date, g.starting_fen, g.starting_comment, g.tree";

// Games and nodes are collected as two flat arrays; nodes carry gameId to say which game they
// belong to.
struct TreeAnswer {
  http::Json games = http::Json::array(), nodes = http::Json::array();
  bool truncated = false;
};

// Adds the rows' games while the node budget lasts.
void add_games(const db::Result& r, TreeAnswer& out) {
  for (int i = 0; i < r.rows(); ++i) {
    auto game = decode_game(r.bytes(i, 7));
    // One tree that cannot be decoded fails the whole request instead of being skipped.
    if (!game) throw std::runtime_error("game " + r.text(i, 0) + " has a damaged tree");
    // Only whole games are sent. The first game that does not fit ends the loop, so later, smaller
    // games are dropped too. For example, with 199,990 nodes held, a next game of 20 nodes stops
    // it.
    if (out.nodes.size() + game->nodes.size() > MaxNodes) {
      out.truncated = true;
      return;
    }
    const std::string id = r.text(i, 0);
    out.games.push_back({{"id", id}, {"white", opt_json(r.opt_text(i, 1))}, {"black", opt_json(r.opt_text(i, 2))},
                         {"result", opt_json(r.opt_text(i, 3))}, {"gameDate", opt_json(r.opt_text(i, 4))},
                         {"startingFen", opt_json(r.opt_text(i, 5))}, {"startingComment", opt_json(r.opt_text(i, 6))}});
    for (const MoveNode& n : game->nodes) {
      // Node and parent ids go out as strings. A root's parent is JSON null.
      out.nodes.push_back({{"id", std::to_string(n.id)},
                           {"gameId", id},
                           {"parentId", n.parentId == NoNode ? http::Json() : http::Json(std::to_string(n.parentId))},
                           {"san", n.moveSan},
                           {"uci", n.moveUci},
                           {"fen", n.fen},
                           {"moveNumber", n.moveNumber},
                           {"isWhiteMove", n.isWhiteMove},
                           {"isMainLine", n.isMainLine},
                           {"commentBefore", opt_json(n.commentBefore)},
                           {"commentAfter", opt_json(n.commentAfter)}});
    }
  }
}

}  // namespace

void add_tree_route(app::App& app) {
  app.router.add("POST", "/api/games/tree", [&app](http::Request& req) {
    const http::Json body = req.json();
    const auto collection = body.contains("collectionId") && body["collectionId"].is_string()
                                ? collections::parse_id(body["collectionId"].get<std::string>())
                                : std::nullopt;
    if (body.contains("collectionId") && !collection) http::fail(400, "bad_request", "'collectionId' must be a collection id.");
    // When a collection is given, any ids are ignored. Otherwise 'ids' must hold from 1 to
    // MaxGames ids.
    const auto ids = collection ? std::vector<std::int64_t>{} : collections::parse_id_list(body.value("ids", http::Json()), "ids", 1, MaxGames);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::string user = std::to_string(auth::authenticate(app, c, req).id);
      TreeAnswer out;
      std::int64_t total = 0;
      if (collection) {
        collections::require_role(c, std::stoll(user), *collection, collections::Role::Reader);
        // For a collection, total is its stored game_count, not the number of rows read.
        total = c.exec("SELECT game_count FROM collections WHERE id = $1", {std::to_string(*collection)}).int64(0, 0);
        const std::string order = collections::stored_order_by(c, *collection);
        // LIMIT caps the rows at MaxGames before the node budget is even checked.
        add_games(c.exec(std::string("SELECT ") + GameColumns + " FROM games g WHERE g.collection_id = $1 AND g.deleted_at IS NULL ORDER BY " +
                             order + " LIMIT " + std::to_string(MaxGames),
                         {std::to_string(*collection)}),
                  out);
        // The answer is also truncated when the collection holds more games than were added. For
        // example, a game_count of 6000 with the LIMIT of 5000 gives truncated true even if every
        // node fitted.
        out.truncated = out.truncated || total > std::int64_t(out.games.size());
      } else {
        // Chosen games the caller cannot read are left out, as if they were not chosen.
        auto r = c.exec(std::string("SELECT ") + GameColumns + " FROM games g JOIN collection_access a ON a.collection_id = g.collection_id "
                            "AND a.user_id = $2 WHERE g.id = ANY($1::bigint[]) AND g.deleted_at IS NULL "
                            "ORDER BY array_position($1::bigint[], g.id)",
                        {collections::id_array(ids), user});
        // Here total counts only the chosen games the caller can read and that are not deleted,
        // not the ids that were asked for.
        total = r.rows();
        add_games(r, out);
      }
      return http::Json{{"games", std::move(out.games)}, {"nodes", std::move(out.nodes)}, {"truncated", out.truncated}, {"total", total}};
    }));
  }, http::Work::Heavy);
}

}  // namespace qm::games
