#include "collections/duplicates.hpp"

#include <gtest/gtest.h>

namespace qm::collections {
namespace {

std::vector<std::pair<std::int64_t, std::int64_t>> kept_removed(const std::vector<DuplicateCandidate>& games) {
  std::vector<std::pair<std::int64_t, std::int64_t>> out;
  for (const DuplicatePair& p : duplicates_within(games)) out.emplace_back(p.keep->id, p.remove->id);
  return out;
}

TEST(Duplicates, SamePlayersAndMainLineMakeCopiesTheRicherOrOlderStays) {
  const std::vector<DuplicateCandidate> games = {
      {1, "Carlsen, Magnus", "Anand, Viswanathan", "", "", 40, 7},
      {2, "Magnus Carlsen", "Viswanathan Anand", "", "", 52, 7},  // same game with notes: it stays
      {3, "Carlsen, Magnus", "Anand, Viswanathan", "", "", 40, 7},
      {4, "Anand, Viswanathan", "Carlsen, Magnus", "", "", 40, 7},  // colours swapped: another game
      {5, "Carlsen, Magnus", "Anand, Viswanathan", "", "", 40, 8},  // other moves
      {6, "Caruana, Fabiano", "Ding, Liren", "", "", 30, 9},
      {7, "Caruana, Fabiano", "Ding, Liren", "", "", 30, 9},  // an exact copy: the older stays
  };
  EXPECT_EQ(kept_removed(games), (std::vector<std::pair<std::int64_t, std::int64_t>>{{2, 1}, {2, 3}, {6, 7}}));
}

TEST(Duplicates, NoCopiesNoPairs) {
  EXPECT_TRUE(duplicates_within({}).empty());
  EXPECT_TRUE(duplicates_within({{1, "A", "B", "", "", 10, 1}, {2, "A", "C", "", "", 10, 1}}).empty());
}

}  // namespace
}  // namespace qm::collections
