#include "games/clock_text.hpp"

#include <cstdio>

namespace qm::games {

int clocks_to_text(Game& game, const std::string& white_letter, const std::string& black_letter) {
  int converted = 0;
  for (MoveNode& n : game.nodes) {
    if (!n.cbAnnotations || !n.cbAnnotations->clk) continue;
    const std::string& letter = n.isWhiteMove ? white_letter : black_letter;
    // The side letter, hours and two-digit minutes (W130 for 1:30:00), as the header dialog's sample shows.
    const int clk = *n.cbAnnotations->clk;
    char time[16];
    std::snprintf(time, sizeof time, "%d%02d", clk / 3600, clk % 3600 / 60);
    const std::string text = letter + time;
    n.commentAfter = n.commentAfter && !n.commentAfter->empty() ? *n.commentAfter + " " + text : text;
    n.cbAnnotations->clk.reset();
    if (n.cbAnnotations->empty()) n.cbAnnotations.reset();
    ++converted;
  }
  return converted;
}

}  // namespace qm::games
