/*
 * Round-trips sorted entries through BlockWriter and checks that for_each_entry returns each
 * hash's run whole and in order. It also checks reads split into parts.
 */
#include "positions/index_entries.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace qm::positions {

// Runs of one hash across block edges, lone hashes, games repeated under a hash with other moves,
// both ends of the hash range.
TEST(IndexEntries, EveryRunComesBackWholeAndInOrder) {
  std::mt19937_64 rng(7);
  std::vector<Entry> entries;
  // These are both ends of the 64-bit range, the middle, and small values, so runs meet the first
  // and last blocks.
  const std::uint64_t hashes[] = {0, 1, 5, 0x8000000000000000ULL, ~0ULL - 1, ~0ULL};
  for (std::uint64_t h : hashes)
    for (std::uint32_t g = 0; g < 300; g += 1 + rng() % 3)
      for (int moves = 1 + int(rng() % 3); moves > 0; --moves) entries.push_back({h, g, std::uint8_t(rng() % 40), bool(rng() % 2)});
  // Random entries scatter lone hashes between the long runs.
  for (int i = 0; i < 2000; ++i) entries.push_back({rng(), std::uint32_t(rng() % 1000000), std::uint8_t(rng() % 256), bool(rng() % 2)});
  std::sort(entries.begin(), entries.end(), entry_less);
  // Sorted input is what BlockWriter requires, and removing duplicates keeps each entry distinct.
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());

  BlockWriter w;
  for (const Entry& e : entries) w.add(e);
  // The buffer is never drained, so every directory offset points straight into this one copy.
  const std::string bytes = w.buffer();
  const auto* blocks = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto lookup = [&](std::uint64_t h) {
    std::vector<Entry> got;
    for_each_entry(w.directory(), blocks, w.entries(), h, [&](const Entry& e) { got.push_back(e); });
    return got;
  };
  // The step grows with `i`, which samples runs from all over the entries.
  for (std::size_t i = 0; i < entries.size(); i += 1 + i % 17) {
    const std::uint64_t h = entries[i].hash;
    std::vector<Entry> want;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(want), [&](const Entry& e) { return e.hash == h; });
    EXPECT_EQ(lookup(h), want) << h;
  }
  // Games step by at most 3 below 300, so each fixed hash has at least 100 games and so at least
  // 100 entries.
  for (std::uint64_t h : hashes) EXPECT_GE(lookup(h).size(), 100u);
  // 3 lies between the fixed hashes 1 and 5, so its lookup must find nothing even though blocks
  // around it hold entries.
  EXPECT_TRUE(lookup(3).empty());

  // Read in parts, a run comes back whole, each game's entries in one part only.
  for (std::uint64_t h : hashes)
    for (std::size_t parts : {2, 3, 7}) {
      std::vector<Entry> joined;
      std::vector<std::uint32_t> last_games;
      for (std::size_t part = 0; part < parts; ++part) {
        std::vector<Entry> got;
        for_each_entry(w.directory(), blocks, w.entries(), h, [&](const Entry& e) { got.push_back(e); }, part, parts);
        if (got.empty()) continue;
        // A game that ends one non-empty part must not begin the next.
        if (!last_games.empty()) {
          EXPECT_NE(got.front().game, last_games.back()) << h << " in " << parts;
        }
        last_games.push_back(got.back().game);
        joined.insert(joined.end(), got.begin(), got.end());
      }
      // Joined in part order, the parts must equal the single read.
      EXPECT_EQ(joined, lookup(h)) << h << " in " << parts;
    }
}

}  // namespace qm::positions
