#pragma once
// Edits of one game's node tree, one function per REST node operation. Each
// either applies fully or leaves the game untouched and returns an OpError.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/game.hpp"

namespace qm {

struct OpError {
  int status;        // HTTP status to answer with
  std::string code;  // "illegal", "bad_request", "not_found", "sibling_exists"
  std::string message;
  std::optional<NodeId> nodeId;  // the sibling that already plays the move (sibling_exists)
};

template <class T>
using OpResult = std::variant<T, OpError>;

// Ids of new nodes come from the caller's sequence.
using NextId = std::function<NodeId()>;

// The sequence a stored game's edits take ids from: each above every id the game holds or has
// given out, moving the game's mark along. The game must outlive it.
NextId new_node_ids(Game& game);

// A move as sent by the board: squares and an optional promotion letter.
// A king taking its own rook castles.
struct SquareMove {
  std::string from, to;
  std::optional<char> promotion;
};

struct AddMoveResult {
  NodeId nodeId;
  bool created;
};

// parent = NoNode plays from the starting position. Without `duplicate` an
// existing child with the same SAN is returned instead of a new one.
OpResult<AddMoveResult> add_move(Game& game, NodeId parent, const SquareMove& move, bool duplicate, bool asAnalysis,
                                 const NextId& next_id);

// Absent (nullopt), null (holds nullopt) or a value.
template <class T>
using Patch = std::optional<std::optional<T>>;

struct Drawings {
  std::vector<MarkedArrow> arrows;
  std::vector<MarkedSquare> squares;
};

struct AnnotationPatch {
  Patch<int> nag{}, nag2{};
  Patch<std::string> commentBefore{}, commentAfter{};  // "" stores null
  Patch<Drawings> boardAnnotations{};
  // Slot ("before" or "after") to colour; a null colour removes the slot.
  std::vector<std::pair<std::string, std::optional<std::string>>> commentColors{};
  Patch<int> clk{}, nag3{};
};

struct Annotated {};

OpResult<Annotated> annotate(Game& game, NodeId id, const AnnotationPatch& patch);

struct PromoteResult {
  bool alreadyMain;
};

OpResult<PromoteResult> promote(Game& game, NodeId id);

struct DeleteResult {
  NodeId parentId;  // NoNode when a root move was deleted
};

// Removes the node with everything below it.
OpResult<DeleteResult> delete_from(Game& game, NodeId id);

struct TruncateResult {
  int deleted;
  std::optional<std::string> comment;  // last comment of the removed main continuation
  bool commentMoved;
};

// Removes everything below the node, saving the end comment of its main
// continuation into the node's after-comment.
OpResult<TruncateResult> truncate(Game& game, NodeId id);

struct TruncateBeforeResult {
  int deleted;
  bool commentMoved;
  std::optional<std::string> startingFen;  // the game's starting FEN afterwards
};

// Keeps only the node and what follows it; the node becomes move 1.
OpResult<TruncateBeforeResult> truncate_before(Game& game, NodeId id);

struct ReplaceResult {
  NodeId nodeId;
  int removed;
  int kept;
  bool unchanged;
};

// Plays another move in place of the node and keeps what stays legal below it.
OpResult<ReplaceResult> replace(Game& game, NodeId id, const SquareMove& move);

}  // namespace qm
