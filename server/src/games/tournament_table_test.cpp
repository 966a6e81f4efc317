/*
 * Checks tournament_table against a double round robin scored by hand, and against a variant where
 * one pair meets once more so the cross table is dropped. Also checks fide_performance on its
 * empty, extreme and table cases.
 */
#include "games/tournament_table.hpp"

#include <gtest/gtest.h>

namespace qm::games {
namespace {

// A double round robin scored by hand: Zeller wins; Young and Abel tie on 3 points and Young goes
// first on Sonneborn-Berger (9 against 5) though Abel comes first by name; Moss has no rating.
std::vector<TournamentGame> double_round_robin() {
  // Moss gets no rating, so games against him add nothing to his opponents' performance.
  const std::optional<int> none;
  struct Row {
    const char *white, *black, *result, *round;
  } rows[] = {
      {"Zeller, Anna", "Young, Bea", "1/2-1/2", "1"}, {"Bea Young", "Zeller, Anna", "1/2-1/2", "4"},
      {"Zeller, Anna", "Abel, Cleo", "1-0", "2"},     {"Abel, Cleo", "Zeller, Anna", "0-1", "5"},
      {"Zeller, Anna", "Moss, Dan", "1-0", "3"},      {"Moss, Dan", "Zeller, Anna", "0-1", "6"},
      {"Young, Bea", "Abel, Cleo", "1/2-1/2", "3"},   {"Abel, Cleo", "Young, Bea", "1/2-1/2", "6"},
      {"Young, Bea", "Moss, Dan", "1-0", "2"},        {"Moss, Dan", "Young, Bea", "1-0", "5"},
      {"Abel, Cleo", "Moss, Dan", "1-0", "1"},        {"Moss, Dan", "Abel, Cleo", "0-1", "4"},
      {"Abel, Cleo", "Moss, Dan", "*", "7"},
  };
  // Ratings follow the surname, so "Bea Young" gets the same rating as "Young, Bea"; the test
  // expects both spellings to count as one player.
  const auto elo = [&](const std::string& name) -> std::optional<int> {
    if (name.find("Zeller") != std::string::npos) return 2400;
    if (name.find("Young") != std::string::npos) return 2300;
    if (name.find("Abel") != std::string::npos) return 2200;
    return none;
  };
  std::vector<TournamentGame> games;
  std::int64_t id = 100;
  for (const Row& r : rows) games.push_back({id++, r.white, r.black, elo(r.white), elo(r.black), r.result, r.round});
  return games;
}

TEST(TournamentTable, DoubleRoundRobinScoredByHand) {
  const TournamentTable t = tournament_table(double_round_robin());
  ASSERT_EQ(t.players.size(), 4u);
  // Zeller's performance traced: the rated opponents, Young twice and Abel twice, average 2250;
  // scoring 3 of 4 is 75 %, which the table maps to 193, giving 2443.
  const struct {
    const char* name;
    double points, sb;
    int wins, draws, losses;
    std::optional<int> perf;
  } expected[] = {
      {"Zeller, Anna", 5, 11, 4, 2, 0, 2443},
      {"Young, Bea", 3, 9, 1, 4, 1, 2300},
      {"Abel, Cleo", 3, 5, 2, 2, 2, 2157},
      {"Moss, Dan", 1, 3, 1, 0, 5, 2027},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const Standing& s = t.players[i];
    EXPECT_EQ(s.name, expected[i].name);
    EXPECT_EQ(s.points, expected[i].points) << s.name;
    // Young's 9 comes from two draws against Zeller's 5 points, two draws against Abel's 3, and a
    // win over Moss's 1.
    EXPECT_EQ(s.sb, expected[i].sb) << s.name;
    EXPECT_EQ(s.games, 6) << s.name;
    EXPECT_EQ(std::tuple(s.wins, s.draws, s.losses), std::tuple(expected[i].wins, expected[i].draws, expected[i].losses)) << s.name;
    EXPECT_EQ(s.perf, expected[i].perf) << s.name;
  }
  EXPECT_EQ(t.players[3].elo, std::nullopt);
  EXPECT_EQ(t.games, 12);
  // The unfinished game of round 7 does not count.
  EXPECT_EQ(t.rounds, 6);
  // The average of the three rated players, 2400, 2300 and 2200; Moss is left out.
  EXPECT_EQ(t.avgElo, 2300);
  ASSERT_TRUE(t.roundRobin);
  // Zeller's row against Young: two draws, one with each colour; the diagonal is empty.
  ASSERT_EQ(t.cells[0][1].size(), 2u);
  EXPECT_EQ(t.cells[0][1][0].r, "\u00bd");
  EXPECT_NE(t.cells[0][1][0].white, t.cells[0][1][1].white);
  // Row 2 is Abel, so this is Abel's own cell.
  EXPECT_TRUE(t.cells[2][2].empty());
  // Row 3 is Moss, who lost both games to Zeller.
  EXPECT_EQ(t.cells[3][0][0].r, "0");
}

TEST(TournamentTable, UnevenPairingsAreNoRoundRobin) {
  std::vector<TournamentGame> games = double_round_robin();
  // A third Zeller–Abel game makes that pair's count 3, against 2 for every other pair.
  games.push_back({200, "Zeller, Anna", "Abel, Cleo", 2400, 2200, "1-0", "7"});
  const TournamentTable t = tournament_table(games);
  EXPECT_FALSE(t.roundRobin);
  EXPECT_TRUE(t.cells.empty());
  EXPECT_EQ(t.players[0].points, 6);
}

TEST(TournamentTable, FidePerformance) {
  EXPECT_EQ(fide_performance(1, {}), std::nullopt);
  // Zero points is 0 %, the mirrored end of the table: 2000 − 800.
  EXPECT_EQ(fide_performance(0, {2000}), 1200);
  EXPECT_EQ(fide_performance(1, {2000}), 2800);
  EXPECT_EQ(fide_performance(2, {2100, 2200, 2300, 2400}), 2250);
  // 6.5 of 9 rounds to 72 %, which the table maps to 166.
  EXPECT_EQ(fide_performance(6.5, {2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000}), 2000 + 166);
}

}  // namespace
}  // namespace qm::games
