// Reading a game: its header record, its nodes, and its PGN.
#include "games/game_access.hpp"
#include "games/game_store.hpp"
#include "games/header_record.hpp"
#include "games/move_tags.hpp"
#include "games/routes.hpp"
#include "pgn/writer.hpp"

namespace qm::games {

using collections::Role;

void add_read_routes(app::App& app) {
  app.router.add("GET", "/api/games/{id}", [&app](http::Request& req) {
    // Each route needs at least the reader role on the game; with_game_role hands over the
    // connection, the game id and the user.
    return with_game_role(app, req, Role::Reader, [](db::Connection& c, std::int64_t id, std::int64_t user) {
      return http::Response::json(header_record(c, id, user));
    });
  });

  app.router.add("GET", "/api/games/{id}/moves", [&app](http::Request& req) {
    return with_game_role(app, req, Role::Reader, [](db::Connection& c, std::int64_t id, std::int64_t) {
      // Only the tree is used from the stored game.
      const Game game = read_game(c, id).game;
      // Tag records are fetched once for the whole game and shared by all its nodes.
      return http::Response::json(nodes_json(game, tag_records(c, game)));
    });
  });

  app.router.add("GET", "/api/games/{id}/pgn", [&app](http::Request& req) {
    return with_game_role(app, req, Role::Reader, [](db::Connection& c, std::int64_t id, std::int64_t) {
      http::Response r;
      // The game goes back as PGN text with its own content type, not as JSON.
      r.content_type = "application/x-chess-pgn";
      r.body = write_pgn(read_game(c, id).game);
      return r;
    });
  });
}

}  // namespace qm::games
