#pragma once
// Which games of a collection are copies of another: same players (by the name rule) and the same
// main line. The copy with the most moves stays, the older one when they have as many.

#include <cstdint>
#include <string>
#include <vector>

namespace qm::collections {

struct DuplicateCandidate {
  std::int64_t id = 0;
  std::string white, black, event, gameDate;
  int moveCount = 0;  // every move of the tree, side lines too
  std::int64_t mainLineKey = 0;
};

struct DuplicatePair {
  const DuplicateCandidate* keep;
  const DuplicateCandidate* remove;
};

// One pair for each game to remove, in id order of the removed games.
std::vector<DuplicatePair> duplicates_within(const std::vector<DuplicateCandidate>& games);

}  // namespace qm::collections
