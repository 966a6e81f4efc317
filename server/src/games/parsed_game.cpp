/*
 * Shows a game read from PGN without storing it. Nodes keep the reader's ids as plain numbers
 * under tempId and parentTempId, with null for a root move. They carry no tags or board
 * annotations, unlike stored nodes. Header fields missing from the game become null.
 */
#include "games/parsed_game.hpp"

#include "chess/fen_text.hpp"
#include "games/node_json.hpp"

namespace qm::games {

http::Json parsed_game_json(const Game& game) {
  const GameHeader& h = game.header;
  http::Json nodes = http::Json::array();
  for (const MoveNode& n : game.nodes)
    nodes.push_back({
        {"tempId", n.id},
        {"parentTempId", n.parentId == NoNode ? http::Json() : http::Json(n.parentId)},
        {"san", n.moveSan},
        {"uci", n.moveUci},
        {"fenAfter", n.fen},
        {"fenHash", fen_hash(n.fen)},
        {"moveNumber", n.moveNumber},
        {"isWhiteMove", n.isWhiteMove},
        {"isMainLine", n.isMainLine},
        {"orderIndex", n.orderIndex},
        {"nag", opt_json(n.nag)},
        {"nag2", opt_json(n.nag2)},
        {"commentBefore", opt_json(n.commentBefore)},
        {"commentAfter", opt_json(n.commentAfter)},
        {"cbAnnotations", cb_annotations_json(n.cbAnnotations)},
    });
  // rootFen is an empty string rather than null when the header has no starting FEN.
  return {
      {"white", opt_json(h.white)},
      {"black", opt_json(h.black)},
      {"whiteElo", opt_json(h.whiteElo)},
      {"blackElo", opt_json(h.blackElo)},
      {"event", opt_json(h.event)},
      {"site", opt_json(h.site)},
      {"gameDate", opt_json(h.gameDate)},
      {"round", opt_json(h.round)},
      {"result", opt_json(h.result)},
      {"eco", opt_json(h.eco)},
      {"opening", opt_json(h.opening)},
      {"timeControl", opt_json(h.timeControl)},
      {"startingComment", opt_json(h.startingComment)},
      {"rootFen", h.startingFen.value_or("")},
      {"nodes", nodes},
  };
}

}  // namespace qm::games
