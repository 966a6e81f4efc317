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
  int plyCount = 0;   // main-line moves
  std::int64_t mainLineKey = 0;
  std::string whiteFideId, blackFideId;  // empty when unknown
};

struct DuplicatePair {
  const DuplicateCandidate* keep;
  const DuplicateCandidate* remove;
};

// One pair for each game to remove, in id order of the removed games.
std::vector<DuplicatePair> duplicates_within(const std::vector<DuplicateCandidate>& games);

// The same game from two sources that spell names differently: same main line and date, and the
// same FIDE ids where both copies have them. Without ids on either side, a main line under 20
// moves is not enough: short games repeat on one day.
std::vector<DuplicatePair> duplicates_across_sources(const std::vector<DuplicateCandidate>& games);

// Our games that another collection already holds: same main line, surnames and date. Theirs stay.
std::vector<DuplicatePair> duplicates_against(const std::vector<DuplicateCandidate>& ours, const std::vector<DuplicateCandidate>& theirs);

}  // namespace qm::collections
