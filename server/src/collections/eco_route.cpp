// Compute ECO: names each game's opening by its main line, in one transaction.
#include <future>
#include <optional>
#include <vector>

#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/routes.hpp"
#include "game/opening_of_game.hpp"
#include "http/fields.hpp"

namespace qm::collections {

namespace {

std::string text_or_empty(const db::Result& r, int row, int col) { return r.opt_text(row, col).value_or(""); }

// Each row's opening, worked out on two cores.
std::vector<std::optional<EcoOpening>> openings_of(const db::Result& r, int tree_col) {
  std::vector<std::optional<EcoOpening>> out(std::size_t(r.rows()));
  auto range = [&](int from, int to) {
    for (int i = from; i < to; ++i) out[std::size_t(i)] = opening_of_game(r.bytes(i, tree_col));
  };
  const int half = r.rows() / 2;
  auto other = std::async(std::launch::async, range, half, r.rows());
  range(0, half);
  other.get();
  return out;
}

}  // namespace

void add_eco_route(app::App& app) {
  app.router.add("POST", "/api/collections/{id}/compute-eco", [&app](http::Request& req) {
    const std::int64_t id = path_id(req.params.at("id"));
    const bool overwrite = http::opt_bool(req.json(), "overwrite").value_or(false);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      require_role(c, auth::authenticate(app, c, req).id, id, Role::Admin);
      // One run at a time per collection. A move edited meanwhile is not lost: only the names are written.
      c.exec("SELECT 1 FROM collections WHERE id = $1 FOR UPDATE", {std::to_string(id)});
      // Games set up from a position have no opening to name.
      const db::Result r = c.exec(
          "SELECT id, eco, opening, variation, tree FROM games WHERE collection_id = $1 AND deleted_at IS NULL AND starting_fen IS NULL" +
              std::string(overwrite ? "" : " AND coalesce(eco, '') = ''"),
          {std::to_string(id)});
      const auto openings = openings_of(r, 4);
      http::Json changed = http::Json::array();
      for (int i = 0; i < r.rows(); ++i) {
        const auto& named = openings[std::size_t(i)];
        if (!named) continue;
        // A row that already says the same is not written again.
        if (text_or_empty(r, i, 1) == named->eco && text_or_empty(r, i, 2) == named->opening && text_or_empty(r, i, 3) == named->variation) continue;
        changed.push_back({{"id", r.int64(i, 0)}, {"eco", named->eco}, {"opening", named->opening}, {"variation", named->variation}});
      }
      if (!changed.empty())
        c.exec(
            "UPDATE games g SET eco = u.eco, opening = u.opening, variation = nullif(u.variation, ''), updated_at = now() "
            "FROM jsonb_to_recordset($1::jsonb) AS u (id bigint, eco text, opening text, variation text) WHERE g.id = u.id",
            {changed.dump()});
      return http::Json{{"updated", changed.size()}, {"total", r.rows()}};
    }));
  }, http::Work::Heavy);
}

}  // namespace qm::collections
