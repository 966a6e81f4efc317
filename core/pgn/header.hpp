#pragma once
// Tag pairs of a PGN game to the game header.

#include <optional>
#include <span>
#include <string>

#include "game/game.hpp"
#include "pgn/tag_pair.hpp"

namespace qm {

struct PgnHeader {
  GameHeader header;
  // The FEN the moves start from, as written but trimmed; also set when it
  // is the standard start (its move counters still number the moves).
  // header.startingFen is left to the game reader, which reads the position.
  std::optional<std::string> fen;
};

// Known tags fill their fields (a later tag of the same name wins, an empty
// value leaves the field unset); every other tag is kept in otherTags in file
// order. FEN counts only when SetUp is not "0"; otherwise it is kept as an
// other tag like SetUp itself.
PgnHeader read_header(std::span<const TagPair> tags);

}  // namespace qm
