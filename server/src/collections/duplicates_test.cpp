/*
 * Tests the three duplicate finders on hand-built candidates by comparing (kept id, removed id)
 * pairs. The game helper leaves event empty and gives moveCount and plyCount the same value, 40 by
 * default. kept_removed turns the pointer pairs into ids so the results compare as plain vectors.
 */
#include "collections/duplicates.hpp"

#include <gtest/gtest.h>

namespace qm::collections {
namespace {

using Pairs = std::vector<std::pair<std::int64_t, std::int64_t>>;

DuplicateCandidate game(std::int64_t id, std::string white, std::string black, std::int64_t line, int moves = 40, std::string date = "",
                        std::string white_fide = "", std::string black_fide = "") {
  return {id, std::move(white), std::move(black), "", std::move(date), moves, moves, line, std::move(white_fide), std::move(black_fide)};
}

Pairs kept_removed(const std::vector<DuplicatePair>& pairs) {
  Pairs out;
  for (const DuplicatePair& p : pairs) out.emplace_back(p.keep->id, p.remove->id);
  return out;
}

TEST(Duplicates, WithinSamePlayersAndMainLineTheRicherOrOlderStays) {
  const std::vector<DuplicateCandidate> games = {
      game(1, "Carlsen, Magnus", "Anand, Viswanathan", 7),
      game(2, "Magnus Carlsen", "Viswanathan Anand", 7, 52),  // same game with notes: it stays
      game(3, "Carlsen, Magnus", "Anand, Viswanathan", 7),
      game(4, "Anand, Viswanathan", "Carlsen, Magnus", 7),  // colours swapped: another game
      game(5, "Carlsen, Magnus", "Anand, Viswanathan", 8),  // other moves
      game(6, "Caruana, Fabiano", "Ding, Liren", 9, 30),
      game(7, "Caruana, Fabiano", "Ding, Liren", 9, 30),  // an exact copy: the older stays
  };
  EXPECT_EQ(kept_removed(duplicates_within(games)), (Pairs{{2, 1}, {2, 3}, {6, 7}}));
  // An empty input gives no pairs.
  EXPECT_TRUE(duplicates_within({}).empty());
}

TEST(Duplicates, AcrossSourcesByMainLineDateAndFideIds) {
  const std::vector<DuplicateCandidate> games = {
      game(1, "Nepomniachtchi, Ian", "Ding, Liren", 3, 60, "2023.04.09", "4168119", "8603677"),
      game(2, "Nepomnyashchy, Yan", "Ding Liren", 3, 60, "2023.04.09", "4168119", ""),     // another source's spelling
      game(3, "Nepo, I.", "Ding, L.", 3, 60, "2023.04.09", "4168119", "1111111"),          // another opponent
      game(4, "Nepomniachtchi, Ian", "Ding, Liren", 3, 60, "2023.04.10", "4168119", "8603677"),  // another day
      game(5, "Smith, A", "Jones, B", 4, 12, "2023.04.09"),                                  // short and without ids
      game(6, "Smyth, A", "Jones, Bob", 4, 12, "2023.04.09"),
      game(7, "Smith, A", "Jones, B", 5, 70, "????.??.??"),                                  // undated
      game(8, "Smith, A", "Jones, B", 5, 70, "????.??.??"),
  };
  // Only game 2 matches game 1. Game 3's black id differs, game 4 is on another day, games 5 and 6
  // are 12 plies without ids, and games 7 and 8 are undated.
  EXPECT_EQ(kept_removed(duplicates_across_sources(games)), (Pairs{{1, 2}}));
}

TEST(Duplicates, AgainstAnotherCollectionTheirCopyStays) {
  const std::vector<DuplicateCandidate> theirs = {game(100, "Carlsen, Magnus", "Anand, Viswanathan", 7, 40, "2014.11.09")};
  const std::vector<DuplicateCandidate> ours = {
      game(1, "Magnus Carlsen", "V. Anand", 7, 80, "2014.11.09"),  // richer, but theirs is kept
      game(2, "Carlsen, Magnus", "Anand, Viswanathan", 7, 40, "2014.11.10"),
      game(3, "Carlsen, Henrik", "Topalov, Veselin", 7, 40, "2014.11.09"),
  };
  // Game 1 matches on the surnames Carlsen and Anand despite the other spellings, and theirs stays
  // although game 1 is richer. Game 2 is on another date, and game 3's black surname differs.
  EXPECT_EQ(kept_removed(duplicates_against(ours, theirs)), (Pairs{{100, 1}}));
}

}  // namespace
}  // namespace qm::collections
