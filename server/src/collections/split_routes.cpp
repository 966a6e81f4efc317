// Splitting a collection: by tournament into new collections, or its analyses from its model games.

#include <tuple>

#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/collection_rows.hpp"
#include "collections/routes.hpp"
#include "collections/uses.hpp"

namespace qm::collections {


void add_split_routes(app::App& app) {
  // Admin only. Everything runs in one transaction, so a failure rolls back both the new
  // collections and the moves. An event that trims to empty after removing spaces, '?' and '-'
  // (for example "?" or " - ") is not listed.
  app.router.add("POST", "/api/collections/{id}/split-by-event", [&app](http::Request& req) {
    const std::int64_t id = path_id(req.params.at("id"));
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      require_role(c, user, id, Role::Admin);
      // Games without a tournament have no collection to go to: they stay.
      const db::Result events = c.exec(
          "SELECT event, count(*) FROM games WHERE collection_id = $1 AND deleted_at IS NULL AND btrim(coalesce(event, ''), ' ?-') <> '' "
          "GROUP BY event ORDER BY event",
          {std::to_string(id)});
      http::Json created = http::Json::array();
      // The sum of the UPDATE counts, not of the GROUP BY counts.
      long moved = 0;
      for (int i = 0; i < events.rows(); ++i) {
        const std::string event = events.text(i, 0);
        // The new collection's name is the event passed through fit_collection_name, the same
        // value reported in `created`.
        const std::int64_t target = create_collection(c, user, {fit_collection_name(event), "", "", {}});
        // Matches the exact event text, as the GROUP BY does, and only live games; deleted games
        // with that event stay in the source. The affected count becomes that collection's
        // gameCount.
        const int count = c.exec("UPDATE games SET collection_id = $3, updated_at = now() WHERE collection_id = $1 AND event = $2 AND deleted_at IS NULL",
                                 {std::to_string(id), event, std::to_string(target)})
                              .affected();
        moved += count;
        created.push_back({{"id", std::to_string(target)}, {"name", fit_collection_name(event)}, {"gameCount", count}});
      }
      return http::Json{{"totalMoved", moved}, {"created", created}};
    }));
  });

  app.router.add("POST", "/api/collections/{id}/split-annotations", [&app](http::Request& req) {
    const std::int64_t id = path_id(req.params.at("id"));
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      require_role(c, user, id, Role::Admin);
      // FOR UPDATE locks the source collection's row until the transaction ends.
      const db::Result record = c.exec("SELECT name, model_collection_id FROM collections WHERE id = $1 FOR UPDATE", {std::to_string(id)});
      const std::string name = record.text(0, 0);
      // Uses the collection's defined uses, not the caller's own uses, so every admin gets the
      // same split.
      const Kind kind = kind_of(defined_uses(c, id));
      const bool repertoire = kind.repertoireWhite || kind.repertoireBlack;
      // A repertoire keeps its analyses and sends rated games to its model games; any other
      // collection keeps its rated games and sends the analyses away.
      const std::string rated = "(white_elo IS NOT NULL OR black_elo IS NOT NULL)";
      // The condition is spliced into both statements below; it is fixed text built here, with no
      // request input.
      const std::string which = repertoire ? rated : "NOT " + rated;
      const int count = c.exec("SELECT count(*) FROM games WHERE collection_id = $1 AND deleted_at IS NULL AND " + which, {std::to_string(id)}).int64(0, 0);
      // Checked before any target exists, so an empty split creates no collection and reports a
      // null name.
      if (count == 0) return http::Json{{"moved", 0}, {"newCollectionName", nullptr}};
      std::int64_t target = 0;
      std::string target_name;
      // A model-games collection already linked, and still editable by the caller, takes them.
      if (repertoire && !record.null(0, 1) && role_on(c, user, record.int64(0, 1)).value_or(Role::Reader) >= Role::Editor) {
        target = record.int64(0, 1);
        target_name = c.exec("SELECT name FROM collections WHERE id = $1", {std::to_string(target)}).text(0, 0);
      } else if (repertoire) {
        std::tie(target, target_name) = create_model_games(c, user, id, name);
      } else {
        // A non-repertoire collection "X" sends its analyses to a new collection named from "X ·
        // Anàlisis".
        target_name = fit_collection_name(name + " \u00b7 An\u00e0lisis");
        target = create_collection(c, user, {target_name, "", "", {}});
      }
      const int moved = c.exec("UPDATE games SET collection_id = $2, updated_at = now() WHERE collection_id = $1 AND deleted_at IS NULL AND " + which,
                               {std::to_string(id), std::to_string(target)})
                            .affected();
      return http::Json{{"moved", moved}, {"newCollectionName", target_name}};
    }));
  });
}

}  // namespace qm::collections
