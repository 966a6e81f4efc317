/*
 * Runs one edit inside with_game_role's transaction with Editor role required. It locks the row,
 * keeps a copy of the game as it was, and applies the edit. Only on success does it record a
 * version, save the tree and note the analysis. A result holding JSON is answered as is; an
 * OpError becomes its status with error, code and optional nodeId.
 */
#include "games/edit.hpp"

#include "games/game_access.hpp"
#include "games/versions.hpp"
#include "training/analysis.hpp"

namespace qm::games {

http::Response edit_game(app::App& app, http::Request& req, const Edit& edit) {
  using Outcome = OpResult<http::Json>;
  Outcome result = with_game_role(app, req, collections::Role::Editor, [&](db::Connection& c, std::int64_t id, std::int64_t user) -> Outcome {
    StoredGame stored = lock_game(c, id);
    // The copy taken before the edit becomes the kept version. The last flag says whether the edit
    // left fewer nodes than before.
    const StoredGame before = stored;
    EditContext ctx{c, user, new_node_ids(stored.game)};
    // When the edit returns an OpError, no version is kept and nothing is saved.
    Outcome outcome = edit(stored, ctx);
    if (std::holds_alternative<http::Json>(outcome)) {
      keep_version(c, id, user, before, stored.game.nodes.size() < before.game.nodes.size());
      save_game(c, id, stored);
      training::note_analysis(c, req, user, id);
    }
    return outcome;
  });
  if (auto* json = std::get_if<http::Json>(&result)) return http::Response::json(*json);
  const OpError& e = std::get<OpError>(result);
  http::Json body = {{"error", e.message}, {"code", e.code}};
  // The node id is sent as a string.
  if (e.nodeId) body["nodeId"] = std::to_string(*e.nodeId);
  return http::Response::json(body, e.status);
}

}  // namespace qm::games
