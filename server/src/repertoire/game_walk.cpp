#include "repertoire/game_walk.hpp"

#include <algorithm>

namespace qm::repertoire {

bool walked_steps(std::string_view tree, const std::vector<const RepertoirePositions*>& reps, std::vector<PositionStep>& out) {
  out.clear();
  return main_line_steps(tree, out, [&](const PositionStep& s) {
    return std::any_of(reps.begin(), reps.end(), [&](const RepertoirePositions* rep) {
      const RepertoireMoves* here = rep->find(s.hash);
      return here && !here->moves.empty();
    });
  });
}

Walk walk_game(const std::vector<PositionStep>& main, const RepertoirePositions& rep) {
  Walk w;
  if (main.empty()) return w;
  const RepertoireMoves* here = rep.find(main.front().hash);
  if (!here) return w;
  w.startsInside = true;
  for (std::size_t i = 0;; ++i) {
    const PositionStep& s = main[i];
    // Black's move N leads to a position numbered N + 1: past move N is a number above N.
    w.insideNumber = s.moveNumber;
    if (s.move == NoNextMove) return w;
    if (here->moves.empty()) {
      w.lineEnd = true;
      return w;
    }
    if (i + 1 >= main.size()) return w;  // cut short by the caller
    const RepertoireMoves* next = rep.find(main[i + 1].hash);
    if (!next) {
      w.left = Deviation{w.followedPlies + 1, s, s.whiteToMove, here};
      return w;
    }
    ++w.followedPlies;
    here = next;
  }
}

}  // namespace qm::repertoire
