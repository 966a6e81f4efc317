// Share links: a game readable by anyone holding its token, with a picture of the board for previews.
#include "auth/crypto.hpp"
#include "games/game_access.hpp"
#include "games/game_store.hpp"
#include "games/header_record.hpp"
#include "games/jpeg_data_url.hpp"
#include "games/move_tags.hpp"
#include "games/routes.hpp"
#include "games/versions.hpp"
#include "http/fields.hpp"

namespace qm::games {

namespace {

using collections::Role;

// The whole body: a data URL of the largest picture plus a little JSON around it.
constexpr std::size_t MaxShareBody = MaxShareImageBytes / 3 * 4 + 64 * 1024;

// The game behind a live token; revoked tokens and deleted games are not found.
std::int64_t shared_game(db::Connection& c, const std::string& token) {
  // The join to games makes a token for a soft-deleted game answer 404 like an unknown token,
  // while its share row stays.
  auto r = c.exec("SELECT s.game_id FROM game_shares s JOIN games g ON g.id = s.game_id WHERE s.token = $1 AND g.deleted_at IS NULL", {token});
  if (!r.rows()) http::fail(404, "not_found", "This shared game does not exist.");
  return r.int64(0, 0);
}

// token is null when the game has no share row.
http::Json token_json(const db::Result& r) { return {{"token", r.rows() ? http::Json(r.text(0, 0)) : http::Json()}}; }

}  // namespace

void add_share_routes(app::App& app) {
  app.router.add("GET", "/api/games/{id}/share", [&app](http::Request& req) {
    return http::Response::json(with_game_role(app, req, Role::Reader, [](db::Connection& c, std::int64_t id, std::int64_t) {
      return token_json(c.exec("SELECT token FROM game_shares WHERE game_id = $1", {std::to_string(id)}));
    }));
  });

  // Shares once: asking again answers the link that exists.
  app.router.add("POST", "/api/games/{id}/share", [&app](http::Request& req) {
    // The raw size is checked before parsing, so an oversized upload is refused without building
    // JSON. MaxShareBody allows for base64 growing 3 bytes into 4, plus 64 KiB for the rest of the
    // body.
    if (req.body.size() > MaxShareBody) http::fail(413, "payload_too_large", "The board picture may be at most 2 MB.");
    const http::Json body = req.json();
    const std::string url = http::string_or_empty(body, "image", MaxShareBody);
    // All body checks run before the game role is checked, so a bad picture or position gets its
    // error first.
    if (!jpeg_from_data_url(url)) http::fail(400, "invalid_image", "'image' must be a JPEG picture of at most 2 MB as a data URL.");
    const auto fen = http::opt_string(body, "fen", 200);
    if (!fen || fen->empty()) http::fail(400, "bad_request", "'fen' must hold the position shown.");
    return http::Response::json(with_game_role(app, req, Role::Editor, [&](db::Connection& c, std::int64_t id, std::int64_t user) {
      refuse_history_copy(c, id);
      // The payload is everything after the first comma of the data URL; decode in the query turns
      // it back into bytes.
      const std::string base64 = url.substr(url.find(',') + 1);
      // ON CONFLICT DO NOTHING keeps the first token, image and position, so a second POST leaves
      // the existing link working and discards the new picture.
      c.exec("INSERT INTO game_shares (game_id, token, image, fen, created_by) VALUES ($1, $2, decode($3, 'base64'), $4, $5) "
             "ON CONFLICT (game_id) DO NOTHING",
             {std::to_string(id), auth::random_base64url(16), base64, *fen, std::to_string(user)});
      // The read-back gives either the new token or the one that was already there.
      return token_json(c.exec("SELECT token FROM game_shares WHERE game_id = $1", {std::to_string(id)}));
    }));
  });

  app.router.add("DELETE", "/api/games/{id}/share", [&app](http::Request& req) {
    with_game_role(app, req, Role::Editor, [](db::Connection& c, std::int64_t id, std::int64_t) {
      // The count of removed rows is not used: the answer is 204 whether a share existed or not.
      return c.exec("DELETE FROM game_shares WHERE game_id = $1", {std::to_string(id)}).affected();
    });
    return http::Response::no_content();
  });

  // No account needed: the token is the permission.
  app.router.add("GET", "/api/shared/{token}", [&app](http::Request& req) {
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      // shared_game answers 404 for any path token that matches no live share.
      const std::int64_t id = shared_game(c, req.params["token"]);
      const Game game = read_game(c, id).game;
      return http::Json{{"game", header_record(c, id, std::nullopt)}, {"nodes", nodes_json(game, tag_records(c, game))}};
    }));
  });

  app.router.add("GET", "/api/shared/{token}/image", [&app](http::Request& req) {
    return app.db.transaction([&](db::Connection& c) {
      const std::int64_t id = shared_game(c, req.params["token"]);
      http::Response r;
      r.content_type = "image/jpeg";
      // The stored JPEG bytes are sent as they are, under a fixed image/jpeg content type.
      r.body = c.exec("SELECT image FROM game_shares WHERE game_id = $1", {std::to_string(id)}).bytes(0, 0);
      return r;
    });
  });
}

}  // namespace qm::games
