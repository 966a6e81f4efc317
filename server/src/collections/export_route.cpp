// A collection's games as one PGN file, in the collection's stored order. Written to a temporary
// file and sent from there, so a collection of any size never sits in memory.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>

#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/game_list_query.hpp"
#include "collections/game_rows.hpp"
#include "collections/routes.hpp"
#include "game/encoding.hpp"
#include "games/clock_text.hpp"
#include "http/fields.hpp"
#include "imports/jobs.hpp"
#include "pgn/writer.hpp"

namespace qm::collections {

namespace {

constexpr int FetchGames = 500;

// `ids`: game ids as digits or numbers; a cloud id's "online:" prefix is dropped.
std::optional<std::vector<std::int64_t>> export_ids(const http::Json& body) {
  const auto& ids = body.value("ids", http::Json());
  if (ids.is_null()) return std::nullopt;
  if (!ids.is_array()) http::fail(400, "bad_request", "'ids' must be a list of game ids.");
  std::vector<std::int64_t> out;
  for (const auto& id : ids) {
    std::optional<std::int64_t> parsed;
    if (id.is_number_unsigned()) parsed = id.get<std::int64_t>();
    else if (id.is_string()) {
      std::string text = id.get<std::string>();
      if (text.starts_with("online:")) text.erase(0, 7);
      parsed = parse_id(text);
    }
    if (!parsed) http::fail(400, "bad_request", "'ids' must hold game ids.");
    out.push_back(*parsed);
  }
  return out;
}

std::string temp_path(const std::filesystem::path& folder) {
  static std::atomic<unsigned long> count{0};
  return (folder / ("export-" + std::to_string(++count) + ".pgn")).string();
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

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
    r.body_file = temp_path(app.imports->folder());
    try {
      std::unique_ptr<std::FILE, FileCloser> out(std::fopen(r.body_file.c_str(), "wb"));
      if (!out) throw std::runtime_error("cannot write " + r.body_file);
      app.db.transaction([&](db::Connection& c) {
        require_role(c, auth::authenticate(app, c, req).id, id, Role::Reader);
        auto stored = c.exec("SELECT sort_by, sort_dir FROM collections WHERE id = $1", {std::to_string(id)});
        const std::string order = order_by(stored.opt_text(0, 0).value_or("gameDate"), stored.opt_text(0, 1).value_or("desc"));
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
          for (const std::string* text : {&first, &rest})
            if (std::fwrite(text->data(), 1, text->size(), out.get()) != text->size()) throw std::runtime_error("cannot write " + r.body_file);
          if (rows.rows() < FetchGames) break;
        }
      });
      if (std::fflush(out.get()) != 0) throw std::runtime_error("cannot write " + r.body_file);
    } catch (...) {
      std::error_code ec;
      std::filesystem::remove(r.body_file, ec);
      throw;
    }
    return r;
  });
}

}  // namespace qm::collections
