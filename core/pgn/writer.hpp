#pragma once
// PGN export of one game: tag pairs, then the movetext wrapped at 80 columns.
#include <string>

#include "game/game.hpp"

namespace qm {

struct PgnWriteOptions {
  // When set, that side's clock times go into the comment as plain text
  // ("1:02:03") instead of as [%clk] commands.
  bool clockWhite = false;
  bool clockBlack = false;
};

// Ends with a blank line, so exported games can simply be concatenated.
std::string write_pgn(const Game& game, const PgnWriteOptions& options = {});

}  // namespace qm
