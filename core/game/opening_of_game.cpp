/*
 * Replays the encoded tree into position steps, then keeps the name found for the highest-ply
 * main-line position in the ECO lookup; returns nothing on undecodable input or when nothing
 * matches.
 */
#include "game/opening_of_game.hpp"

#include <vector>

#include "game/encoding.hpp"

namespace qm {

std::optional<EcoOpening> opening_of_game(std::string_view encoded_tree) {
  thread_local std::vector<PositionStep> steps;
  steps.clear();
  if (!game_positions(encoded_tree, steps)) return std::nullopt;
  const EcoOpening* deepest = nullptr;
  int deepest_ply = -1;
  for (const PositionStep& step : steps) {
    if (!step.main) continue;
    // Move 3 with whiteToMove false gives ply (3-1)*2+1 = 5.
    const int ply = (step.moveNumber - 1) * 2 + (step.whiteToMove ? 0 : 1);
    if (ply <= deepest_ply) continue;
    if (const EcoOpening* named = eco_opening_at(step.hash)) {
      deepest = named;
      deepest_ply = ply;
    }
  }
  return deepest ? std::optional(*deepest) : std::nullopt;
}

}  // namespace qm
