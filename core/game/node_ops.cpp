/*
 * Applies edits to one game's move tree: adding a move, annotating a node, promoting a variation,
 * deleting a subtree, trimming the tail or head of a line, and replacing a move. Each operation
 * finds its node by id and checks all of its input before it writes to game.nodes, so a refusal
 * comes back as an OpError with the game unchanged. Moves arrive as board squares and are checked
 * in the position after the parent, as given by position_after, then stored as SAN, UCI and a
 * position key. Where siblings are removed or reordered, orderIndex is renumbered from 0 and
 * recompute_main_line resets the main-line flags.
 */
#include "game/node_ops.hpp"

#include <algorithm>
#include <cctype>
#include <deque>
#include <unordered_set>

#include "chess/fen_text.hpp"
#include "chess/notation.hpp"
#include "chess/position.hpp"
#include "chess/san.hpp"
#include "chess/uci.hpp"
#include "game/tree_index.hpp"

namespace qm {

namespace {

OpError not_found(NodeId id) { return {404, "not_found", "no node " + std::to_string(id) + " in this game", {}}; }

OpError bad_request(std::string message) { return {400, "bad_request", std::move(message), {}}; }

struct PlayedMove {
  std::string san, uci, fen;
};

// Plays m on a copy so the caller's position is left as it was. SAN has to be computed from the
// position before the move; the stored key comes from the position after it.
PlayedMove played(const Position& before, Move m) {
  Position after = before;
  StateInfo st;
  after.do_move(m, st);
  return {move_to_san(before, m), move_to_uci(m), position_key(after.fen())};
}

// Builds a UCI string from the squares and lets parse_uci decide legality. For example, from e7,
// to e8 and promotion 'N' give "e7e8n". An unreadable FEN and an illegal move are both reported as
// 400 "illegal".
OpResult<PlayedMove> play_squares(const std::string& fen_before, const SquareMove& move) {
  std::string error;
  const auto pos = Position::from_fen(fen_before, &error);
  if (!pos) return OpError{400, "illegal", "invalid position: " + error, {}};
  std::string uci = move.from + move.to;
  // The cast to unsigned char keeps std::tolower defined for any char value.
  if (move.promotion) uci += static_cast<char>(std::tolower(static_cast<unsigned char>(*move.promotion)));
  const auto m = parse_uci(*pos, uci);
  if (!m) return OpError{400, "illegal", "illegal move " + uci, {}};
  return played(*pos, *m);
}

// A stored move replayed in a new position: by its SAN, else by its squares.
std::optional<PlayedMove> replay(const std::string& fen_before, const MoveNode& node) {
  const auto pos = Position::from_fen(fen_before);
  if (!pos) return std::nullopt;
  // SAN is tried first. When it no longer parses, the stored squares decide and played()
  // recomputes the SAN. For example, Nf3 becomes Ngf3 once a second knight can reach f3.
  auto m = parse_san(*pos, node.moveSan);
  if (!m) m = parse_uci(*pos, node.moveUci);
  if (!m) return std::nullopt;
  return played(*pos, *m);
}

std::optional<std::size_t> child_with_san(const Game& game, NodeId parent, const std::string& san) {
  for (std::size_t i : children_of(game, parent))
    if (game.nodes[i].moveSan == san) return i;
  return std::nullopt;
}

// An absent or empty comment is stored as nullopt, which is how "" in a patch clears a comment.
std::optional<std::string> stored_comment(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  return text;
}

// A plain substring test that keeps a comment from being copied into a node that already holds it;
// absent text contains nothing.
bool contains(const std::optional<std::string>& text, const std::string& part) {
  return text && text->find(part) != std::string::npos;
}

// Joins two comments with a space and drops whichever is absent or empty. For example, "good" and
// "pin" give "good pin", and two absent comments give "".
std::string joined(const std::optional<std::string>& first, const std::optional<std::string>& second) {
  if (!first || first->empty()) return second.value_or("");
  if (!second || second->empty()) return *first;
  return *first + " " + *second;
}

// Applies a three-state patch: an absent patch leaves the field, a null patch clears it and a
// value replaces it.
template <class T>
void apply(std::optional<T>& field, const Patch<T>& patch) {
  if (patch) field = *patch;
}

// Runs before annotate changes anything, so a rejected patch leaves the node as it was. The range
// checks apply only when a value is given; clearing a NAG or the clock is always accepted.
std::optional<OpError> patch_fault(const AnnotationPatch& patch) {
  for (const auto* nag : {&patch.nag, &patch.nag2, &patch.nag3})
    if (*nag && **nag && ***nag <= 0) return bad_request("a NAG is a positive number");
  if (patch.clk && *patch.clk && **patch.clk < 0) return bad_request("clock time cannot be negative");
  for (const auto& [slot, colour] : patch.commentColors)
    if (slot != "before" && slot != "after") return bad_request("unknown comment slot " + slot);
  return std::nullopt;
}

// Slots keep insertion order. A null colour erases the slot, a known slot is recoloured in place,
// and a new slot is appended at the end.
void set_comment_color(BoardAnnotations& board, const std::string& slot, const std::optional<std::string>& colour) {
  auto& slots = board.commentColors;
  const auto it = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s.first == slot; });
  if (!colour) {
    if (it != slots.end()) slots.erase(it);
  } else if (it != slots.end()) {
    it->second = *colour;
  } else {
    slots.emplace_back(slot, *colour);
  }
}

}  // namespace

NextId new_node_ids(Game& game) {
  // Lifts idMark above every id the nodes hold. idMark is never lowered, so an id it has already
  // passed is not given out again.
  for (const MoveNode& n : game.nodes) game.idMark = std::max(game.idMark, n.id);
  return [&game] { return ++game.idMark; };
}

OpResult<AddMoveResult> add_move(Game& game, NodeId parent, const SquareMove& move, bool duplicate, bool asAnalysis,
                                 const NextId& next_id) {
  // An unknown parent is reported as 400 bad_request, unlike the 404 of the other operations.
  if (parent != NoNode && !find_node(game, parent)) return bad_request("no parent node " + std::to_string(parent));
  const std::string before = position_after(game, parent);
  auto outcome = play_squares(before, move);
  if (auto* error = std::get_if<OpError>(&outcome)) return *error;
  const PlayedMove& m = std::get<PlayedMove>(outcome);

  // Siblings are read before the new node is pushed, so an empty list means the new move will be
  // the parent's only child.
  const auto siblings = children_of(game, parent);
  if (!duplicate)
    if (const auto same = child_with_san(game, parent, m.san)) return AddMoveResult{game.nodes[*same].id, false};

  MoveNode node;
  // next_id runs only once every check has passed, so refusals and found duplicates consume no id.
  node.id = next_id();
  node.parentId = parent;
  node.fen = m.fen;
  node.moveSan = m.san;
  node.moveUci = m.uci;
  // The number and side derive from the parent's numbering and its position. A root move therefore
  // follows the starting FEN; for example, black to move with fullmove 40 gives 40 and isWhiteMove
  // false.
  const MoveNumbering n = child_move_number(numbering_of(game, parent), before);
  node.moveNumber = n.moveNumber;
  node.isWhiteMove = n.isWhiteMove;
  // The new node goes after the last sibling; a fourth child after orders 0, 1 and 2 gets 3.
  node.orderIndex = siblings.empty() ? 0 : game.nodes[siblings.back()].orderIndex + 1;
  // A move joins the main line only as the first child of a main-line parent and only when not
  // added as analysis.
  node.isMainLine = on_main_line(game, parent) && siblings.empty() && !asAnalysis;
  game.nodes.push_back(std::move(node));
  return AddMoveResult{game.nodes.back().id, true};
}

OpResult<Annotated> annotate(Game& game, NodeId id, const AnnotationPatch& patch) {
  const auto i = find_node(game, id);
  if (!i) return not_found(id);
  if (auto fault = patch_fault(patch)) return *fault;
  MoveNode& node = game.nodes[*i];

  apply(node.nag, patch.nag);
  apply(node.nag2, patch.nag2);
  if (patch.commentBefore) node.commentBefore = stored_comment(*patch.commentBefore);
  if (patch.commentAfter) node.commentAfter = stored_comment(*patch.commentAfter);

  // Starts from the stored set so that fields the patch does not name survive.
  BoardAnnotations board = node.boardAnnotations.value_or(BoardAnnotations{});
  if (patch.boardAnnotations) {
    // A null drawings patch counts as empty drawings. The comment colours share this struct but
    // are left to the loop below.
    const Drawings drawings = patch.boardAnnotations->value_or(Drawings{});
    board.arrows = drawings.arrows;
    board.squares = drawings.squares;
  }
  for (const auto& [slot, colour] : patch.commentColors) set_comment_color(board, slot, colour);
  // A set left empty is stored as nullopt rather than as an empty struct.
  node.boardAnnotations = board.empty() ? std::nullopt : std::optional(board);

  // Only clk and nag3 are patched; other stored keys, such as an evaluation, carry over.
  CbAnnotations cb = node.cbAnnotations.value_or(CbAnnotations{});
  apply(cb.clk, patch.clk);
  apply(cb.nag3, patch.nag3);
  node.cbAnnotations = cb.empty() ? std::nullopt : std::optional(cb);
  return Annotated{};
}

OpResult<PromoteResult> promote(Game& game, NodeId id) {
  const auto i = find_node(game, id);
  if (!i) return not_found(id);
  MoveNode& node = game.nodes[*i];
  const NodeId parent = node.parentId;
  const bool parent_main = on_main_line(game, parent);
  // A first child already leads its group. It reports alreadyMain when it is main already or when
  // its parent is off the main line. Otherwise it is analysis under a main-line parent and joins
  // the main line.
  if (node.orderIndex == 0) {
    if (node.isMainLine || !parent_main) return PromoteResult{true};
    node.isMainLine = true;
    recompute_main_line(game, id, true, false);
    return PromoteResult{false};
  }
  auto order = children_of(game, parent);
  // stable_partition moves only the target to the front and keeps the rest in order; orderIndex is
  // then rewritten 0..n-1. For example, promoting e6 among e5, c5, e6 gives e6, e5, c5.
  std::stable_partition(order.begin(), order.end(), [&](std::size_t k) { return game.nodes[k].id == id; });
  for (std::size_t k = 0; k < order.size(); ++k) game.nodes[order[k]].orderIndex = static_cast<int>(k);
  recompute_main_line(game, parent, parent_main, parent_main);
  return PromoteResult{false};
}

OpResult<DeleteResult> delete_from(Game& game, NodeId id) {
  const auto i = find_node(game, id);
  if (!i) return not_found(id);
  const NodeId parent = game.nodes[*i].parentId;
  // The flags are read before the subtree is removed.
  const bool was_main = game.nodes[*i].isMainLine;
  const bool parent_main = on_main_line(game, parent);
  remove_nodes(game, subtree_ids(game, id));
  // Closes the gap in orderIndex left by the removed sibling.
  renumber_children(game, parent);
  // The next sibling takes over a main line that ran through the deleted node.
  recompute_main_line(game, parent, parent_main, was_main ? false : parent_main);
  return DeleteResult{parent};
}

OpResult<TruncateResult> truncate(Game& game, NodeId id) {
  const auto i = find_node(game, id);
  if (!i) return not_found(id);
  TruncateResult result{0, std::nullopt, false};
  // Follows the first child at every step, so only the main continuation is read. A later find
  // overwrites an earlier one, and a node's after-comment overrides its before-comment, so the
  // last comment on the line wins.
  for (auto kids = children_of(game, id); !kids.empty(); kids = children_of(game, game.nodes[kids.front()].id)) {
    const MoveNode& next = game.nodes[kids.front()];
    if (const auto c = stored_comment(next.commentBefore)) result.comment = c;
    if (const auto c = stored_comment(next.commentAfter)) result.comment = c;
  }
  MoveNode& node = game.nodes[*i];
  // The comment is not appended when the node's after-comment already contains it, but
  // result.comment still reports it.
  if (result.comment && !contains(node.commentAfter, *result.comment)) {
    node.commentAfter = joined(node.commentAfter, result.comment);
    result.commentMoved = true;
  }
  // The node itself stays; deleted counts only its descendants.
  auto doomed = subtree_ids(game, id);
  doomed.erase(id);
  result.deleted = remove_nodes(game, doomed);
  return result;
}

OpResult<TruncateBeforeResult> truncate_before(Game& game, NodeId id) {
  const auto i = find_node(game, id);
  if (!i) return not_found(id);
  const auto kept = subtree_ids(game, id);
  TruncateBeforeResult result{0, false, game.header.startingFen};
  // When the node's subtree is already the whole game, nothing lies before it and the game is
  // returned unchanged.
  if (kept.size() == game.nodes.size()) return result;

  const NodeId parent_id = game.nodes[*i].parentId;
  int shift = 0;
  if (parent_id != NoNode) {
    const MoveNode& parent = game.nodes[*find_node(game, parent_id)];
    MoveNode& node = game.nodes[*i];
    // " 0 1" is appended as the halfmove and fullmove fields, so the new first move is numbered 1.
    game.header.startingFen = parent.fen + " 0 1";
    // A root move keeps the starting FEN, so its number already fits it.
    shift = node.moveNumber - 1;
    // The parent's after-comment would go with the parent, so it is put in front of the node's
    // before-comment unless that already contains it.
    if (const auto c = stored_comment(parent.commentAfter); c && !contains(node.commentBefore, *c)) {
      node.commentBefore = joined(c, node.commentBefore);
      result.commentMoved = true;
    }
  }
  std::unordered_set<NodeId> doomed;
  for (const MoveNode& n : game.nodes)
    if (!kept.contains(n.id)) doomed.insert(n.id);
  result.deleted = remove_nodes(game, doomed);
  // For example, black's 10th move gives a shift of 9: it becomes move 1 and white's 11th becomes
  // move 2.
  for (MoveNode& n : game.nodes) n.moveNumber -= shift;

  MoveNode& node = game.nodes.front();  // parents come first, so the new root leads
  // was_main is read before the flag is forced true and is passed on to recompute_main_line.
  const bool was_main = node.isMainLine;
  node.parentId = NoNode;
  node.orderIndex = 0;
  node.isMainLine = true;
  recompute_main_line(game, id, true, was_main);
  result.startingFen = game.header.startingFen;
  return result;
}

OpResult<ReplaceResult> replace(Game& game, NodeId id, const SquareMove& move) {
  const auto i = find_node(game, id);
  if (!i) return not_found(id);
  const NodeId parent = game.nodes[*i].parentId;
  // The new move is checked in the same position the old one was played from.
  auto outcome = play_squares(position_after(game, parent), move);
  if (auto* error = std::get_if<OpError>(&outcome)) return *error;
  const PlayedMove& m = std::get<PlayedMove>(outcome);
  // Same SAN as the stored move: nothing is written and the result is flagged unchanged.
  if (m.san == game.nodes[*i].moveSan) return ReplaceResult{id, 0, 0, true};
  // Another sibling already plays the move, so the call answers 409 with that sibling's id. Two
  // children never share a SAN.
  if (const auto sibling = child_with_san(game, parent, m.san)) {
    const NodeId other = game.nodes[*sibling].id;
    return OpError{409, "sibling_exists", m.san + " is already a variation (node " + std::to_string(other) + ")", other};
  }

  MoveNode& node = game.nodes[*i];
  node.moveSan = m.san;
  node.moveUci = m.uci;
  node.fen = m.fen;
  // Only the first NAG is dropped; nag2, the comments and the board annotations stay.
  node.nag.reset();

  ReplaceResult result{id, 0, 0, false};
  std::unordered_set<NodeId> doomed;
  std::unordered_set<NodeId> thinned;  // parents that lose children
  // Walks breadth-first from the replaced node. Each child is replayed in its parent's new
  // position, read after the parent's fen was updated. A child that stays legal is rewritten and
  // queued. One that does not is doomed with its whole subtree and is not visited, and its parent
  // is recorded for renumbering.
  for (std::deque<NodeId> queue{id}; !queue.empty(); queue.pop_front()) {
    const std::string before = position_after(game, queue.front());
    for (std::size_t k : children_of(game, queue.front())) {
      MoveNode& child = game.nodes[k];
      if (const auto again = replay(before, child)) {
        child.moveSan = again->san;
        child.moveUci = again->uci;
        child.fen = again->fen;
        ++result.kept;
        queue.push_back(child.id);
      } else {
        doomed.merge(subtree_ids(game, child.id));
        thinned.insert(queue.front());
      }
    }
  }
  // Removal waits until the walk ends, so the indices from children_of stay valid while iterating.
  result.removed = remove_nodes(game, doomed);
  for (NodeId p : thinned) renumber_children(game, p);
  // The node is looked up by id again because removal changes positions in game.nodes.
  const bool main = game.nodes[*find_node(game, id)].isMainLine;
  recompute_main_line(game, id, main, main);
  return result;
}

}  // namespace qm
