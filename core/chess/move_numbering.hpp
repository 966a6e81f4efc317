#pragma once
// Move numbering shared by the notation and FEN helpers.

namespace qm {

// Where a move sits in the game: its full-move number and who played it.
struct MoveNumbering {
  int moveNumber;
  bool isWhiteMove;
};

}  // namespace qm
