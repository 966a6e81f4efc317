/*
 * Turns move nodes and their annotations into the JSON the client reads. node_json writes ids as
 * decimal strings and absent optional values as null, and nodes_json applies it to every node in
 * stored order. A node's tag ids are swapped for their records from TagRecords, and ids missing
 * from the map are dropped in silence.
 */
#include "games/node_json.hpp"

#include "chess/fen_text.hpp"

namespace qm::games {

namespace {

// NoNode, a node without a parent, becomes JSON null rather than a number string.
http::Json id_json(NodeId id) { return id == NoNode ? http::Json() : http::Json(std::to_string(id)); }

}  // namespace

http::Json opt_json(const std::optional<int>& v) { return v ? http::Json(*v) : http::Json(); }
http::Json opt_json(const std::optional<std::string>& v) { return v ? http::Json(*v) : http::Json(); }

http::Json cb_annotations_json(const std::optional<CbAnnotations>& cb) {
  // No annotations give null. Present ones give an object holding only the fields that are set, so
  // an empty CbAnnotations gives {} and an eval with neither cp nor mate gives "eval": {}.
  if (!cb) return nullptr;
  http::Json out = http::Json::object();
  if (cb->clk) out["clk"] = *cb->clk;
  if (cb->nag3) out["nag3"] = *cb->nag3;
  if (cb->eval) {
    http::Json eval = http::Json::object();
    if (cb->eval->cp) eval["cp"] = *cb->eval->cp;
    if (cb->eval->mate) eval["mate"] = *cb->eval->mate;
    out["eval"] = eval;
  }
  if (!cb->squares.empty()) {
    out["squares"] = http::Json::array();
    for (const auto& s : cb->squares) out["squares"].push_back({{"sq", s.sq}, {"color", s.color}});
  }
  if (!cb->arrows.empty()) {
    out["arrows"] = http::Json::array();
    for (const auto& a : cb->arrows) out["arrows"].push_back({{"from", a.from}, {"to", a.to}, {"color", a.color}});
  }
  return out;
}

http::Json board_annotations_json(const std::optional<BoardAnnotations>& board) {
  if (!board) return nullptr;
  http::Json arrows = http::Json::array(), squares = http::Json::object(), colours = http::Json::object();
  // Arrows become [from, to, color] triples, while squares and comment colours become objects
  // keyed by square and slot, so a later entry with the same key overwrites an earlier one.
  for (const auto& a : board->arrows) arrows.push_back({a.from, a.to, a.color});
  for (const auto& s : board->squares) squares[s.sq] = s.color;
  for (const auto& [slot, colour] : board->commentColors) colours[slot] = colour;
  return {{"arrows", arrows}, {"squares", squares}, {"commentColors", colours}};
}

http::Json node_json(const MoveNode& n, const TagRecords& tags) {
  http::Json tag_list = http::Json::array();
  for (std::int64_t id : n.tags)
    if (auto it = tags.find(id); it != tags.end()) tag_list.push_back(it->second);
  return {
      {"id", std::to_string(n.id)},
      {"parentId", id_json(n.parentId)},
      {"fen", n.fen},
      {"fenHash", fen_hash(n.fen)},
      {"moveSan", n.moveSan},
      {"moveUci", n.moveUci},
      {"moveNumber", n.moveNumber},
      {"isWhiteMove", n.isWhiteMove},
      {"isMainLine", n.isMainLine},
      {"orderIndex", n.orderIndex},
      {"nag", opt_json(n.nag)},
      {"nag2", opt_json(n.nag2)},
      {"commentBefore", opt_json(n.commentBefore)},
      {"commentAfter", opt_json(n.commentAfter)},
      {"cbAnnotations", cb_annotations_json(n.cbAnnotations)},
      {"boardAnnotations", board_annotations_json(n.boardAnnotations)},
      {"tags", tag_list},
  };
}

http::Json nodes_json(const Game& game, const TagRecords& tags) {
  http::Json out = http::Json::array();
  for (const MoveNode& n : game.nodes) out.push_back(node_json(n, tags));
  return out;
}

}  // namespace qm::games
