// PGN text in: shown without storing it, or merged into a game.
#include "auth/session.hpp"
#include "game/merge.hpp"
#include "games/edit.hpp"
#include "games/parsed_game.hpp"
#include "games/request_fields.hpp"
#include "games/routes.hpp"
#include "pgn/reader.hpp"

namespace qm::games {

void add_pgn_routes(app::App& app) {
  // The body limit of every JSON request bounds the text (413 beyond it).
  app.router.add("POST", "/api/open-pgn", [&app](http::Request& req) {
    // The text is checked before authentication, so a missing or blank pgn gets 400 whoever calls.
    const std::string text = pgn_text(req.json());
    // The user that authenticate returns is not used; the transaction holds only this call, and
    // the reading below runs outside it.
    app.db.transaction([&](db::Connection& c) { auth::authenticate(app, c, req); });
    http::Json games = http::Json::array();
    for (const ReadResult& read : read_pgn_text(text))
      if (const auto* game = std::get_if<ReadGame>(&read)) games.push_back(parsed_game_json(game->game));
    return http::Response::json({{"games", games}});
  });

  app.router.add("POST", "/api/games/{id}/merge-pgn", [&app](http::Request& req) {
    const http::Json body = req.json();
    // The PGN is read and the anchor parsed before edit_game, so a text with no readable game or a
    // malformed anchorNodeId fails with 400 before the stored game is touched.
    const auto parsed = read_pgn_game(pgn_text(body));
    if (!parsed) http::fail(400, "bad_request", "The text holds no readable PGN game.");
    const auto anchor = opt_id(body, "anchorNodeId");
    return edit_game(app, req, [&](StoredGame& stored, EditContext& ctx) {
      return answer(merge_pgn(stored.game, parsed->game, anchor, ctx.nextId), [](const MergeResult& m) {
        return http::Json{{"created", m.created}, {"updated", m.updated}, {"matched", m.matched}, {"adoptedHeaders", m.adoptedHeaders}};
      });
    });
  });
}

}  // namespace qm::games
