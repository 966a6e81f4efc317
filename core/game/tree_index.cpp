/*
 * Queries and edits a game's flat node list, where each node names its parent and its orderIndex
 * among siblings. Lookups scan linearly, and child lists are gathered by parentId and stably
 * sorted by orderIndex. Main-line flags are recomputed top-down from one parent with a worklist.
 * tree_faults replays each node's move from the position after its parent and checks the stored
 * SAN, UCI, key and numbering, plus the id, listing-order, sibling-order and main-line rules.
 */
#include "game/tree_index.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "chess/fen_text.hpp"
#include "chess/notation.hpp"
#include "chess/position.hpp"
#include "chess/san.hpp"
#include "chess/uci.hpp"

namespace qm {

namespace {

using ChildLists = std::unordered_map<NodeId, std::vector<std::size_t>>;

// Groups every node index under its parentId in one pass, root moves under NoNode; the stable sort
// keeps list order among equal orderIndex values.
ChildLists child_lists(const Game& game) {
  ChildLists lists;
  for (std::size_t i = 0; i < game.nodes.size(); ++i) lists[game.nodes[i].parentId].push_back(i);
  for (auto& [parent, kids] : lists)
    std::stable_sort(kids.begin(), kids.end(),
                     [&](std::size_t a, std::size_t b) { return game.nodes[a].orderIndex < game.nodes[b].orderIndex; });
  return lists;
}

// Replays the stored UCI move from the parent's full position and reports each stored field that
// disagrees. An unreadable parent position or an illegal move ends the check with that single
// fault.
std::vector<std::string> move_faults(const Game& game, const MoveNode& node) {
  const std::string before = position_after(game, node.parentId);
  const auto pos = Position::from_fen(before);
  if (!pos) return {"node " + std::to_string(node.id) + ": parent position unreadable"};
  const auto move = parse_uci(*pos, node.moveUci);
  if (!move) return {"node " + std::to_string(node.id) + ": illegal move " + node.moveUci};
  std::vector<std::string> faults;
  const std::string label = "node " + std::to_string(node.id) + ": ";
  if (move_to_san(*pos, *move) != node.moveSan) faults.push_back(label + "SAN " + node.moveSan);
  if (move_to_uci(*move) != node.moveUci) faults.push_back(label + "UCI " + node.moveUci);
  Position after = *pos;
  StateInfo st;
  after.do_move(*move, st);
  if (position_key(after.fen()) != node.fen) faults.push_back(label + "fen " + node.fen);
  // Expected numbering comes from the parent's numbering (none for a root move) together with the
  // parent FEN.
  const MoveNumbering n = child_move_number(numbering_of(game, node.parentId), before);
  if (n.moveNumber != node.moveNumber || n.isWhiteMove != node.isWhiteMove) faults.push_back(label + "move number");
  return faults;
}

}  // namespace

std::optional<std::size_t> find_node(const Game& game, NodeId id) {
  for (std::size_t i = 0; i < game.nodes.size(); ++i)
    if (game.nodes[i].id == id) return i;
  return std::nullopt;
}

std::vector<std::size_t> children_of(const Game& game, NodeId parent) {
  std::vector<std::size_t> kids;
  for (std::size_t i = 0; i < game.nodes.size(); ++i)
    if (game.nodes[i].parentId == parent) kids.push_back(i);
  std::stable_sort(kids.begin(), kids.end(),
                   [&](std::size_t a, std::size_t b) { return game.nodes[a].orderIndex < game.nodes[b].orderIndex; });
  return kids;
}

std::unordered_set<NodeId> subtree_ids(const Game& game, NodeId id) {
  // Parents come before children, so one pass collects every descendant.
  std::unordered_set<NodeId> ids{id};
  for (const MoveNode& node : game.nodes)
    if (ids.contains(node.parentId)) ids.insert(node.id);
  return ids;
}

int remove_nodes(Game& game, const std::unordered_set<NodeId>& ids) {
  // The mark keeps the removed ids from being given again.
  for (const MoveNode& n : game.nodes)
    if (ids.contains(n.id)) game.idMark = std::max(game.idMark, n.id);
  return static_cast<int>(std::erase_if(game.nodes, [&](const MoveNode& n) { return ids.contains(n.id); }));
}

void renumber_children(Game& game, NodeId parent) {
  int order = 0;
  // Ties keep list order, so afterwards the siblings hold 0 to n-1 with no gaps or repeats.
  for (std::size_t i : children_of(game, parent)) game.nodes[i].orderIndex = order++;
}

void recompute_main_line(Game& game, NodeId parent, bool is_main, bool was_main) {
  // Child lists are built once up front; the loop only rewrites flags, never orderIndex or
  // parents, so the lists stay valid.
  const ChildLists lists = child_lists(game);
  struct Step {
    NodeId parent;
    bool is_main, was_main;
  };
  std::vector<Step> pending{{parent, is_main, was_main}};
  while (!pending.empty()) {
    // Each step carries whether its parent is main now and was main before, so the same rule
    // applies one level further down.
    const Step step = pending.back();
    pending.pop_back();
    const auto found = lists.find(step.parent);
    if (found == lists.end()) continue;
    const auto& kids = found->second;
    // Reads the children's flags before the loop below rewrites them, so it sees the line as it
    // stood.
    const bool keep_sidelines = step.is_main && step.was_main &&
                                std::none_of(kids.begin(), kids.end(), [&](std::size_t i) { return game.nodes[i].isMainLine; });
    for (std::size_t i : kids) {
      MoveNode& child = game.nodes[i];
      const bool was = child.isMainLine;
      // A child is main only below a main parent and at orderIndex 0, unless the deliberate end
      // applies; its old flag travels with it.
      child.isMainLine = step.is_main && child.orderIndex == 0 && !keep_sidelines;
      pending.push_back({child.id, child.isMainLine, was});
    }
  }
}

bool on_main_line(const Game& game, NodeId id) {
  if (id == NoNode) return true;
  const auto i = find_node(game, id);
  return i && game.nodes[*i].isMainLine;
}

std::string starting_fen(const GameHeader& header) {
  return header.startingFen ? repair_fen(*header.startingFen) : std::string(Position::StartFen);
}

std::optional<MoveNumbering> numbering_of(const Game& game, NodeId id) {
  const auto i = find_node(game, id);
  if (!i) return std::nullopt;
  return MoveNumbering{game.nodes[*i].moveNumber, game.nodes[*i].isWhiteMove};
}

std::string position_after(const Game& game, NodeId id) {
  const auto i = find_node(game, id);
  if (!i) return starting_fen(game.header);
  const MoveNode& node = game.nodes[*i];
  // Nodes store only a position key; full_fen adds the counters from the node's move number and
  // side.
  return full_fen(node.fen, MoveNumbering{node.moveNumber, node.isWhiteMove});
}

std::vector<std::string> tree_faults(const Game& game) {
  std::vector<std::string> faults;
  std::unordered_set<NodeId> seen;
  for (const MoveNode& node : game.nodes) {
    const std::string label = "node " + std::to_string(node.id) + ": ";
    // seen holds only nodes listed earlier, so an id already seen, or a parent not yet listed, is
    // reported.
    if (node.id == NoNode || seen.contains(node.id)) faults.push_back(label + "id missing or repeated");
    if (node.parentId != NoNode && !seen.contains(node.parentId)) faults.push_back(label + "parent not listed before it");
    seen.insert(node.id);
    if (node.isMainLine && (node.orderIndex != 0 || !on_main_line(game, node.parentId)))
      faults.push_back(label + "main line without a main-line parent and orderIndex 0");
    if (node.cbAnnotations && node.cbAnnotations->empty()) faults.push_back(label + "empty cbAnnotations");
    for (std::string& f : move_faults(game, node)) faults.push_back(std::move(f));
  }
  for (const auto& [parent, kids] : child_lists(game))
    for (std::size_t k = 0; k < kids.size(); ++k) {
      const int order = game.nodes[kids[k]].orderIndex;
      // Children arrive sorted by orderIndex, so a repeat shows up as equal neighbours; gaps such
      // as 0, 2 pass.
      if (order < 0 || (k > 0 && order == game.nodes[kids[k - 1]].orderIndex))
        faults.push_back("children of " + std::to_string(parent) + ": orderIndex repeated or negative");
    }
  return faults;
}

}  // namespace qm
