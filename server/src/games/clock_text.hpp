#pragma once
// Clock times turned into comment text, for exports to programs that do not read clock commands.
#include <string>

#include "game/game.hpp"

namespace qm::games {

// Every clock time goes to the end of its move's after-comment as the side's letter, the hours
// and two-digit minutes ("W130"), and the clock value is removed. Returns how many moved.
int clocks_to_text(Game& game, const std::string& white_letter, const std::string& black_letter);

}  // namespace qm::games
