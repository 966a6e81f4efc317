// One game's PGN saved into a collection, unless an equal game is already there.
#include "auth/session.hpp"
#include "collections/access.hpp"
#include "auth/crypto.hpp"
#include "collections/game_rows.hpp"
#include "game/encoding.hpp"
#include "games/game_store.hpp"
#include "games/request_fields.hpp"
#include "imports/duplicates.hpp"
#include "imports/routes.hpp"
#include "pgn/reader.hpp"

namespace qm::imports {

void add_import_one_route(app::App& app) {
  app.router.add("POST", "/api/collections/{id}/import-one", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params["id"]);
    // The PGN is read before any transaction or authentication, so unreadable text is refused with
    // 400 without touching the database.
    const auto read = read_pgn_game(games::pgn_text(req.json()));
    if (!read) http::fail(400, "bad_request", "The text holds no readable PGN game.");
    // Two PGN texts that encode to the same game get the same hash, so they count as equal.
    const std::string hash = auth::sha256_hex(encode_game(read->game));
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      collections::require_role(c, auth::authenticate(app, c, req).id, id, collections::Role::Editor);
      // Taken before the check below, so two concurrent requests for one game cannot both find no
      // equal game and both insert it.
      lock_owner_imports(c, id);
      // Only this collection: the answer names the game to open here.
      auto equal = c.exec("SELECT id FROM games WHERE collection_id = $1 AND content_hash = decode($2, 'hex') AND deleted_at IS NULL "
                          "ORDER BY id LIMIT 1",
                          {std::to_string(id), hash});
      // If several equal games exist, the lowest id is named. Nothing is written, and the
      // transaction returns the duplicate answer.
      if (equal.rows()) return http::Json{{"gameId", equal.text(0, 0)}, {"duplicate", true}};
      // The row is created from the header first, and the game itself is saved under the new id.
      const std::int64_t game_id = collections::insert_game(c, id, {read->game.header, std::nullopt});
      games::save_game(c, game_id, {read->game, std::nullopt});
      return http::Json{{"gameId", std::to_string(game_id)}, {"duplicate", false}};
    }));
  });
}

}  // namespace qm::imports
