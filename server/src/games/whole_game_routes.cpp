// Operations on a game as a whole: copies, and clock times turned into comment text.
#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/game_rows.hpp"
#include "games/clock_text.hpp"
#include "games/edit.hpp"
#include "games/routes.hpp"
#include "http/fields.hpp"

namespace qm::games {

namespace {

using collections::Role;

// An equal game has the same content and the same speed; deleted games do not count.
std::optional<std::int64_t> equal_game_in(db::Connection& c, std::int64_t game_id, std::int64_t collection_id) {
  // An equal game has the same content_hash and game_type. IS NOT DISTINCT FROM makes two null
  // types count as equal. If several match, the lowest id is taken.
  auto r = c.exec("SELECT t.id FROM games s JOIN games t ON t.collection_id = $2 AND t.deleted_at IS NULL AND t.content_hash = s.content_hash "
                  "AND t.game_type IS NOT DISTINCT FROM s.game_type WHERE s.id = $1 ORDER BY t.id LIMIT 1",
                  {std::to_string(game_id), std::to_string(collection_id)});
  return r.rows() ? std::optional(r.int64(0, 0)) : std::nullopt;
}

std::string side_letter(const http::Json& body, const char* name) {
  // The text is trimmed and may be at most 8 characters. An absent or null field is a 400, the
  // same as a wrong type.
  auto letter = http::opt_string(body, name, 8);
  if (!letter) http::fail(400, "bad_request", std::string("'") + name + "' must hold the side's letter.");
  return *letter;
}

}  // namespace

void add_whole_game_routes(app::App& app) {
  app.router.add("POST", "/api/games/{id}/duplicate", [&app](http::Request& req) {
    // The duplicate goes into the game's own collection, the one require_game_role returns, and
    // needs the Editor role.
    const std::int64_t id = collections::path_id(req.params["id"]);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t collection = collections::require_game_role(c, auth::authenticate(app, c, req).id, id, Role::Editor);
      return http::Json{{"gameId", std::to_string(collections::copy_game(c, id, collection))}};
    }));
  });

  app.router.add("POST", "/api/games/{id}/copy-to/{collectionId}", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params["id"]);
    const std::int64_t target = collections::path_id(req.params["collectionId"]);
    // An absent or null skipDuplicate counts as false. Any other non-boolean value is a 400,
    // raised before the transaction starts.
    const bool skip_duplicate = http::opt_bool(req.json(), "skipDuplicate").value_or(false);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      // Reading the source is enough, but the target needs the Editor role.
      collections::require_game_role(c, user, id, Role::Reader);
      collections::require_role(c, user, target, Role::Editor);
      // With skipDuplicate, an equal game already in the target is returned instead of a new copy,
      // and 'already' reports this.
      const auto existing = skip_duplicate ? equal_game_in(c, id, target) : std::nullopt;
      const std::int64_t copy = existing ? *existing : collections::copy_game(c, id, target);
      const std::string name = c.exec("SELECT name FROM collections WHERE id = $1", {std::to_string(target)}).text(0, 0);
      return http::Json{{"gameId", std::to_string(copy)}, {"targetName", name}, {"already", existing.has_value()}};
    }));
  });

  app.router.add("POST", "/api/games/{id}/clocks-to-text", [&app](http::Request& req) {
    const http::Json body = req.json();
    const std::string white = side_letter(body, "clockWhite"), black = side_letter(body, "clockBlack");
    // The conversion runs through edit_game, so it is handled like any other edit of the stored
    // game. The answer is whatever clocks_to_text returns.
    return edit_game(app, req, [&](StoredGame& stored, EditContext&) -> OpResult<http::Json> {
      return http::Json{{"converted", clocks_to_text(stored.game, white, black)}};
    });
  });
}

}  // namespace qm::games
