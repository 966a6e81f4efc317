// A collection's game list, new empty games, and single games' headers, deletion and restoring.
#include <algorithm>

#include "auth/session.hpp"
#include "chess/position.hpp"
#include "collections/access.hpp"
#include "collections/game_list.hpp"
#include "collections/game_rows.hpp"
#include "collections/routes.hpp"
#include "http/fields.hpp"
#include "games/versions.hpp"
#include "training/analysis.hpp"
#include "positions/collection_index.hpp"
#include "positions/position_index.hpp"
#include "repertoire/list_filter.hpp"

namespace qm::collections {

namespace {

// The collection's live games that reach a position anywhere in their trees, from its position index.
std::vector<std::int64_t> games_reaching(app::App& app, db::Connection& c, std::int64_t collection, std::uint64_t hash) {
  std::vector<std::int64_t> ids;
  // Reads ids from every index the reader hands over, skipping games marked dead in an index.
  app.positions->read(c, {collection}, [&](const std::vector<const positions::CollectionIndex*>& indexes) {
    for (const positions::CollectionIndex* index : indexes)
      index->visit(hash, [&](const positions::Entry& e) {
        if (!index->games[e.game].dead) ids.push_back(index->games[e.game].id);
      });
  });
  // A game that reaches the position several times appears once. The sort also gives the list
  // route the ordered input that set_intersection needs.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

}  // namespace

void add_game_routes(app::App& app) {
  app.router.add("GET", "/api/collections/{id}/games", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    // The query is parsed before the transaction, so a bad query string fails without touching the
    // database.
    GameListQuery query = parse_game_list_query(req.query);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      require_role(c, user, id, Role::Reader);
      // A position filter becomes an explicit id list, which list_games applies with id = ANY.
      if (query.positionHash) query.gameIds = games_reaching(app, c, id, *query.positionHash);
      if (query.repertoireId) {
        auto matching = repertoire::games_matching(app, c, user, id, *query.repertoireId, query.repMoveDepth);
        // With both a position and a repertoire filter, only games in both lists stay. An empty
        // intersection still counts as a filter and lists nothing.
        if (query.gameIds) {
          std::vector<std::int64_t> both;
          std::set_intersection(matching.begin(), matching.end(), query.gameIds->begin(), query.gameIds->end(), std::back_inserter(both));
          matching = std::move(both);
        }
        query.gameIds = std::move(matching);
      }
      return list_games(c, id, query);
    }));
  });

  app.router.add("POST", "/api/collections/{id}/games", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    http::Json body = req.json();
    GameFields fields;
    // The header is checked before the transaction opens. The starting FEN is read separately
    // because apply_header_fields does not handle it.
    apply_header_fields(body, fields);
    fields.header.startingFen = http::opt_string(body, "startingFen", 200);
    if (fields.header.startingFen && !Position::from_fen(*fields.header.startingFen))
      http::fail(400, "invalid_fen", "The starting position is not a valid FEN.");
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      require_role(c, user, id, Role::Editor);
      // The response is built from the checked fields, and the new id is added once insert_game
      // returns it.
      http::Json out = header_json(fields);
      const std::int64_t game = insert_game(c, id, fields);
      training::note_analysis(c, req, user, game);
      out["id"] = std::to_string(game);
      out["databaseId"] = std::to_string(id);
      out["startingFen"] = fields.header.startingFen ? http::Json(*fields.header.startingFen) : http::Json();
      return out;
    }), 201);
  });

  app.router.add("PATCH", "/api/games/{id}", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    http::Json body = req.json();
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      require_game_role(c, user, id, Role::Editor);
      games::refuse_history_copy(c, id);
      std::vector<std::string> applied;
      // update_headers locks the row, applies the body and stores the game. The applied names are
      // kept so the response echoes only those fields, reloaded from the stored tree.
      update_headers(c, {id}, [&](GameFields& f) { applied = apply_header_fields(body, f); });
      training::note_analysis(c, req, user, id);
      return header_json(load_fields(c, id), applied);
    }));
  });

  // Marks the game deleted, so the list can bring it back; hard=1 removes it for good.
  app.router.add("DELETE", "/api/games/{id}", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    // Only hard=1 removes the row; any other value, or no value, marks the game deleted.
    bool hard = req.query.count("hard") && req.query.at("hard") == "1";
    app.db.transaction([&](db::Connection& c) {
      require_game_role(c, auth::authenticate(app, c, req).id, id, Role::Editor);
      games::refuse_history_copy(c, id);
      // A soft delete skips a game that is already deleted, so its first deleted_at is kept.
      c.exec(hard ? "DELETE FROM games WHERE id = $1" : "UPDATE games SET deleted_at = now() WHERE id = $1 AND deleted_at IS NULL",
             {std::to_string(id)});
    });
    return http::Response::no_content();
  });

  app.router.add("POST", "/api/games/{id}/restore", [&app](http::Request& req) {
    std::int64_t id = path_id(req.params["id"]);
    app.db.transaction([&](db::Connection& c) {
      require_game_role(c, auth::authenticate(app, c, req).id, id, Role::Editor);
      // Restoring a live game changes nothing and still answers ok.
      c.exec("UPDATE games SET deleted_at = NULL WHERE id = $1 AND deleted_at IS NOT NULL", {std::to_string(id)});
    });
    return http::Response::json({{"ok", true}});
  });
}

}  // namespace qm::collections
