/*
 * Builds the position map a repertoire is checked against: each step's hash keeps the first game
 * that reached it and every distinct next move.
 */
#include "repertoire/repertoire_positions.hpp"

#include <algorithm>

namespace qm::repertoire {

void RepertoirePositions::add_game(std::int64_t game, const std::vector<PositionStep>& steps) {
  for (const PositionStep& s : steps) {
    auto [it, fresh] = map_.try_emplace(s.hash);
    if (fresh) it->second.game = game;
    auto& moves = it->second.moves;
    if (s.move != NoNextMove && std::find(moves.begin(), moves.end(), s.move) == moves.end()) moves.push_back(s.move);
  }
}

}  // namespace qm::repertoire
