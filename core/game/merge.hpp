#pragma once
// Pasting a parsed PGN game into an existing game.
#include <optional>

#include "game/game.hpp"
#include "game/node_ops.hpp"

namespace qm {

struct MergeResult {
  int created;
  int updated;  // existing moves whose comments or NAGs the PGN changed
  int matched;  // existing moves the PGN left as they were
  bool adoptedHeaders;
};

// `parsed` is one game as read from the PGN: ids 1..n in reading order.
// Without an anchor the PGN merges at the starting position. Moves are
// matched by loose position key, so en-passant differences never split them.
OpResult<MergeResult> merge_pgn(Game& game, const Game& parsed, std::optional<NodeId> anchor, const NextId& next_id);

}  // namespace qm
