/*
 * Pastes a parsed PGN game into a stored game's move tree. merge_pgn refuses, before touching the
 * game, a PGN without moves, an unknown anchor, or (when the game has moves and the PGN starts
 * elsewhere) a PGN that never reaches the anchor's position. A blank game instead takes the PGN's
 * start when it differs, along with any tags it lacks. It then walks the parsed nodes in order,
 * mapping each PGN id to a game id. A move whose position a child of its mapped parent already has
 * is matched and may take over comments and NAGs; any other move is created with its number
 * shifted to the game's count and an orderIndex behind the existing siblings.
 */
#include "game/merge.hpp"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "chess/fen_text.hpp"
#include "chess/notation.hpp"
#include "game/tree_index.hpp"

namespace qm {

namespace {

OpError bad_request(std::string message) { return {400, "bad_request", std::move(message), {}}; }

// Fills a field the game leaves unset.
template <class T>
bool fill(std::optional<T>& mine, const std::optional<T>& theirs) {
  // Returns whether the field changed; a field the game already has is never overwritten.
  if (mine || !theirs) return false;
  mine = theirs;
  return true;
}

// Takes the PGN's value where it has one that differs.
template <class T>
bool take_over(std::optional<T>& mine, const std::optional<T>& theirs) {
  // An unset PGN value never clears the game's, and an equal one does not count as a change.
  if (!theirs || mine == theirs) return false;
  mine = theirs;
  return true;
}

// A game without moves takes the tags it has no value for.
bool adopt_tags(GameHeader& mine, const GameHeader& theirs) {
  bool any = false;
  for (auto field : {&GameHeader::white, &GameHeader::black, &GameHeader::event, &GameHeader::site, &GameHeader::round,
                     &GameHeader::gameDate, &GameHeader::result, &GameHeader::eco, &GameHeader::opening,
                     &GameHeader::variation, &GameHeader::annotator, &GameHeader::timeControl})
    any |= fill(mine.*field, theirs.*field);
  any |= fill(mine.whiteElo, theirs.whiteElo);
  any |= fill(mine.blackElo, theirs.blackElo);
  // Other tags are matched by name alone: a name the game already has keeps its value, and new
  // names are appended in the PGN's order.
  for (const auto& tag : theirs.otherTags) {
    const bool known = std::any_of(mine.otherTags.begin(), mine.otherTags.end(),
                                   [&](const auto& t) { return t.first == tag.first; });
    if (!known) {
      mine.otherTags.push_back(tag);
      any = true;
    }
  }
  return any;
}

// The PGN move after which merging starts when the PGN starts elsewhere:
// the first to reach the anchor position, a main-line one preferred.
std::optional<NodeId> reaching_move(const Game& parsed, const std::string& anchor_fen) {
  const std::string key = loose_position_key(anchor_fen);
  std::optional<NodeId> first;
  // Nodes are scanned in reading order, so among several moves reaching the anchor the first
  // main-line one wins, else the first of all.
  for (const MoveNode& n : parsed.nodes) {
    if (loose_position_key(n.fen) != key) continue;
    if (n.isMainLine) return n.id;
    if (!first) first = n.id;
  }
  return first;
}

// Each PGN move's rank among its PGN siblings.
std::unordered_map<NodeId, int> sibling_ranks(const Game& parsed) {
  std::unordered_map<NodeId, std::vector<const MoveNode*>> groups;
  for (const MoveNode& n : parsed.nodes) groups[n.parentId].push_back(&n);
  std::unordered_map<NodeId, int> ranks;
  for (auto& [parent, kids] : groups) {
    // stable_sort keeps reading order among equal orderIndex values; ranks start at 0, so siblings
    // with orderIndex 0, 1 and 2 get ranks 0, 1 and 2 whatever their ids.
    std::stable_sort(kids.begin(), kids.end(), [](auto* a, auto* b) { return a->orderIndex < b->orderIndex; });
    for (std::size_t k = 0; k < kids.size(); ++k) ranks[kids[k]->id] = static_cast<int>(k);
  }
  return ranks;
}

std::optional<std::size_t> child_in_position(const Game& game, NodeId parent, const std::string& fen) {
  const std::string key = loose_position_key(fen);
  // The first child whose position matches loosely, so a PGN move and a stored one match by where
  // they lead, not by how they are written.
  for (std::size_t k : children_of(game, parent))
    if (loose_position_key(game.nodes[k].fen) == key) return k;
  return std::nullopt;
}

bool take_annotations(MoveNode& mine, const MoveNode& theirs) {
  // All four fields are taken before the results are combined, so a change in one never skips
  // taking the others.
  const bool before = take_over(mine.commentBefore, theirs.commentBefore);
  const bool after = take_over(mine.commentAfter, theirs.commentAfter);
  const bool nag = take_over(mine.nag, theirs.nag);
  const bool nag2 = take_over(mine.nag2, theirs.nag2);
  return before || after || nag || nag2;
}

// Of the PGN's command annotations a new node keeps its clock and third NAG.
std::optional<CbAnnotations> clock_and_nag3(const std::optional<CbAnnotations>& cb) {
  // Returns nothing rather than an empty record, keeping the rule that cbAnnotations never holds
  // one.
  if (!cb || (!cb->clk && !cb->nag3)) return std::nullopt;
  CbAnnotations kept;
  kept.clk = cb->clk;
  kept.nag3 = cb->nag3;
  return kept;
}

}  // namespace

OpResult<MergeResult> merge_pgn(Game& game, const Game& parsed, std::optional<NodeId> anchor, const NextId& next_id) {
  // Every refusal comes before the first change, so a refused merge leaves the game as it was.
  if (parsed.nodes.empty()) return bad_request("the PGN has no moves");
  if (anchor && !find_node(game, *anchor))
    return OpError{404, "not_found", "no node " + std::to_string(*anchor) + " in this game", {}};
  const NodeId anchor_id = anchor.value_or(NoNode);
  // A given anchor fails find_node in a game without nodes, so a blank game always merges at the
  // root.
  const bool blank = game.nodes.empty();
  const std::string pgn_start = starting_fen(parsed.header);

  // The PGN node whose continuations merge below the anchor; NoNode is its start.
  NodeId start = NoNode;
  // A game with moves takes the PGN only from the anchor's position: when the PGN starts
  // elsewhere, merging goes on below a PGN move that reaches it. A blank game accepts any start.
  if (!blank && !same_position_loose(position_after(game, anchor_id), pgn_start)) {
    const auto found = reaching_move(parsed, position_after(game, anchor_id));
    if (!found)
      return bad_request(anchor ? "the current position does not occur in the pasted game"
                                : "the PGN starts from another position than the game");
    start = *found;
  }

  MergeResult result{0, 0, 0, false};
  if (blank) {
    // The starting FEN is taken only when the positions differ loosely, so a game whose start
    // differs only in its counters keeps its own.
    if (!same_position_loose(starting_fen(game.header), pgn_start)) game.header.startingFen = parsed.header.startingFen;
    result.adoptedHeaders = adopt_tags(game.header, parsed.header);
  }
  fill(game.header.startingComment, parsed.header.startingComment);

  const std::string anchor_fen = position_after(game, anchor_id);
  // shift turns PGN move numbers into the game's: a PGN set up at fullmove 1 and pasted after 3...
  // Bb4 gets 4 - 1 = 3, so its 1. e3 becomes 4. e3.
  const int shift = child_move_number(numbering_of(game, anchor_id), anchor_fen).moveNumber -
                    child_move_number(numbering_of(parsed, start), position_after(parsed, start)).moveNumber;
  const auto ranks = sibling_ranks(parsed);
  // Seeded with start mapped to the anchor. A PGN move whose parent was never placed, i.e. one
  // outside start's subtree, is skipped; this relies on parents preceding children in
  // parsed.nodes.
  std::unordered_map<NodeId, NodeId> placed{{start, anchor_id}};  // PGN id → game id
  std::unordered_map<NodeId, int> highest;  // game parent → highest orderIndex before the merge

  for (const MoveNode& move : parsed.nodes) {
    const auto parent = placed.find(move.parentId);
    if (parent == placed.end()) continue;
    const NodeId gp = parent->second;
    // The highest orderIndex is read once per parent, before anything is added under it, so new
    // moves are ranked against the old siblings only; -1 for no children makes the first new child
    // 0.
    if (!highest.contains(gp)) {
      const auto kids = children_of(game, gp);
      highest[gp] = kids.empty() ? -1 : game.nodes[kids.back()].orderIndex;
    }
    if (const auto match = child_in_position(game, gp, move.fen)) {
      MoveNode& existing = game.nodes[*match];
      placed[move.id] = existing.id;
      ++(take_annotations(existing, move) ? result.updated : result.matched);
      continue;
    }
    MoveNode node;
    node.id = next_id();
    node.parentId = gp;
    node.fen = move.fen;
    node.moveSan = move.moveSan;
    node.moveUci = move.moveUci;
    node.moveNumber = move.moveNumber + shift;
    node.isWhiteMove = move.isWhiteMove;
    // With old children e5:0 and c5:1, highest is 1. PGN replies e5, e6 and d5 have ranks 0, 1 and
    // 2, so e6 goes to 3 and d5 to 4; the matched e5 still uses up rank 0.
    node.orderIndex = highest[gp] + 1 + ranks.at(move.id);
    // Main line only under a main-line parent and only at orderIndex 0, which needs a parent with
    // no earlier children and a move of rank 0.
    node.isMainLine = on_main_line(game, gp) && node.orderIndex == 0;
    node.nag = move.nag;
    node.nag2 = move.nag2;
    node.commentBefore = move.commentBefore;
    node.commentAfter = move.commentAfter;
    // Drawings and move tags are not taken, and of the command annotations only the clock and the
    // third NAG are.
    node.cbAnnotations = clock_and_nag3(move.cbAnnotations);
    placed[move.id] = node.id;
    game.nodes.push_back(std::move(node));
    ++result.created;
  }
  return result;
}

}  // namespace qm
