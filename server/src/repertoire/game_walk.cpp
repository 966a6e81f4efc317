#include "repertoire/game_walk.hpp"

namespace qm::repertoire {

std::vector<PositionStep> main_line(const std::vector<PositionStep>& steps) {
  std::vector<PositionStep> out;
  for (const PositionStep& s : steps)
    if (s.main) out.push_back(s);
  return out;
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
    if (s.move == NoNextMove || i + 1 >= main.size()) return w;
    if (here->moves.empty()) {
      w.lineEnd = true;
      return w;
    }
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
