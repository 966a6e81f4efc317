// A collection's games as one PGN file, in the collection's stored order. Written to a temporary
// file and sent from there, so a collection of any size never sits in memory.
#include <limits>
#include <functional>
#include <future>

#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/game_list.hpp"
#include "collections/game_rows.hpp"
#include "collections/routes.hpp"
#include "game/encoding.hpp"
#include "games/clock_text.hpp"
#include "http/body_file.hpp"
#include "http/fields.hpp"
#include "imports/jobs.hpp"
#include "pgn/writer.hpp"

namespace qm::collections {

namespace {

constexpr int FetchGames = 500;

// `ids`, when given; a cloud id's "online:" prefix is dropped.
std::optional<std::vector<std::int64_t>> export_ids(const http::Json& body) {
  http::Json ids = body.value("ids", http::Json());
  if (ids.is_null()) return std::nullopt;
  for (auto& id : ids)
    if (id.is_string() && id.get<std::string>().starts_with("online:")) id = id.get<std::string>().substr(7);
  return parse_id_list(ids, "ids", 0, std::numeric_limits<std::size_t>::max());
}

}  // namespace

void add_export_route(app::App& app) {
  app.router.add("POST", "/api/collections/{id}/pgn", [&app](http::Request& req) {
    const std::int64_t id = path_id(req.params["id"]);
    const http::Json body = req.json();
    const auto ids = export_ids(body);
    const auto clock_white = http::opt_string(body, "clockWhite", 8), clock_black = http::opt_string(body, "clockBlack", 8);
    const bool clocks_as_text = clock_white || clock_black;

    http::Response r;
    r.content_type = "application/x-chess-pgn";
    http::BodyFile out(app.imports->folder(), ".pgn");
    app.db.transaction([&](db::Connection& c) {
      require_role(c, auth::authenticate(app, c, req).id, id, Role::Reader);
      const std::string order = stored_order_by(c, id);
      // Only whole numbers go into the statement: the id is parsed and the order comes from a fixed list.
      c.exec("DECLARE pgn_export NO SCROLL CURSOR FOR SELECT tree FROM games WHERE collection_id = " + std::to_string(id) +
             " AND deleted_at IS NULL" + (ids ? " AND id = ANY('" + id_array(*ids) + "'::bigint[])" : "") + " ORDER BY " + order);
      // The rows of one fetch as PGN text, in order.
      auto render = [&](const db::Result& rows, int from, int to) {
        std::string text;
        for (int i = from; i < to; ++i) {
          auto game = decode_game(rows.bytes(i, 0));
          if (!game) throw std::runtime_error("a game of collection " + std::to_string(id) + " has a damaged tree");
          if (clocks_as_text) games::clocks_to_text(*game, clock_white.value_or(""), clock_black.value_or(""));
          text += write_pgn(*game);
        }
        return text;
      };
      for (;;) {
        auto rows = c.exec("FETCH " + std::to_string(FetchGames) + " FROM pgn_export");
        // Rebuilding and writing each game is the work: half of each fetch goes to a second core.
        const int half = rows.rows() / 2;
        auto second = std::async(std::launch::async, render, std::cref(rows), half, rows.rows());
        const std::string first = render(rows, 0, half);
        const std::string rest = second.get();
        out.write(first);
        out.write(rest);
        if (rows.rows() < FetchGames) break;
      }
    });
    out.into(r);
    return r;
  }, http::Work::Heavy);
}

}  // namespace qm::collections
