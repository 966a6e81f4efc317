#pragma once
// One played game against a repertoire: its main line walked one position at a time. The game
// stays inside while every position it reaches is a repertoire position, transpositions
// included, and leaves with the first move that leads outside. Playing on where the repertoire's
// line ends is no deviation.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/encoding.hpp"
#include "repertoire/repertoire_positions.hpp"

namespace qm::repertoire {

// An encoded game's main line as far as walks against these repertoires need it: on while some
// repertoire has moves at the position reached. False for damaged bytes.
bool walked_steps(std::string_view tree, const std::vector<const RepertoirePositions*>& reps, std::vector<PositionStep>& out);

struct Deviation {
  int ply = 0;                // 1-based number of the move leading outside
  PositionStep at;            // the position it was played from and the move
  bool byWhite = true;
  const RepertoireMoves* expected = nullptr;  // the repertoire's moves there
};

struct Walk {
  bool startsInside = false;  // the game's first position is a repertoire position
  int followedPlies = 0;      // moves played inside
  bool lineEnd = false;       // went on past a repertoire line's end
  std::optional<Deviation> left;
  std::int32_t insideNumber = 0;  // move number of the last position reached inside
  // Still inside after move `moves`, or inside to a line's end before it; the start alone never counts.
  bool reaches(int moves) const { return startsInside && (insideNumber > moves || (lineEnd && followedPlies > 0)); }
};

// `main`: the main line's steps in order, each the position before a move, the game's end last,
// at least as far as the walk goes (see walked_steps).
Walk walk_game(const std::vector<PositionStep>& main, const RepertoirePositions& rep);

}  // namespace qm::repertoire
