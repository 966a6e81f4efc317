#include <gtest/gtest.h>

#include "players/duplicate_groups.hpp"
#include "players/index_query.hpp"

namespace qm::players {
namespace {

PlayerRow row(std::string name, int games, int max_elo = 0, std::uint32_t fide = 0) {
  PlayerRow r;
  r.key = name, r.name = name, r.games = games, r.maxElo = max_elo, r.fideId = fide;
  r.spellings = {{name, games}};
  return r;
}

std::vector<std::string> names_of(const std::vector<const PlayerRow*>& rows) {
  std::vector<std::string> out;
  for (const PlayerRow* r : rows) out.push_back(r->name);
  return out;
}

TEST(PlayerLists, IndexRowsFilterAndSortAsAsked) {
  std::vector<PlayerRow> rows = {row("Carlsen, Magnus", 50, 2882, 1503014), row("Anand, Viswanathan", 80, 2817, 5000017), row("guest123", 5),
                                 row("Stockfish 16", 300, 3500, 0)};
  rows[3].engine = true;
  IndexAsk ask;
  EXPECT_EQ(names_of(index_rows(rows, ask)), (std::vector<std::string>{"Carlsen, Magnus", "Anand, Viswanathan"}));  // elo, highest first
  ask.showNoFide = ask.showEngines = true;
  ask.sort = "name", ask.ascending = true;
  EXPECT_EQ(names_of(index_rows(rows, ask)), (std::vector<std::string>{"Anand, Viswanathan", "Carlsen, Magnus", "Stockfish 16", "guest123"}));
  ask.minGames = 51;
  ask.sort = "games", ask.ascending = false;
  EXPECT_EQ(names_of(index_rows(rows, ask)), (std::vector<std::string>{"Stockfish 16", "Anand, Viswanathan"}));
  ask = {};
  ask.filter = "nofide";
  EXPECT_EQ(names_of(index_rows(rows, ask)), (std::vector<std::string>{"guest123"}));
  ask = {};
  ask.q = "15030";
  EXPECT_EQ(names_of(index_rows(rows, ask)), (std::vector<std::string>{"Carlsen, Magnus"}));
  ask.q = "vis an";
  EXPECT_EQ(names_of(index_rows(rows, ask)), (std::vector<std::string>{"Anand, Viswanathan"}));
}

TEST(PlayerLists, DuplicatesGroupSurnameAndInitialBothWays) {
  const std::vector<PlayerRow> rows = {row("Carlsen, Magnus", 50), row("Carlsen, M.", 3), row("Carlsen, Henrik", 7), row("Ding Liren", 4),
                                       row("Ding, Liren", 9), row("Liren, Ding", 0)};
  const auto groups = duplicate_groups(rows, 1);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(names_of(groups[0].rows), (std::vector<std::string>{"Carlsen, Magnus", "Carlsen, M."}));
  EXPECT_EQ(groups[0].key, "carlsen m");
  EXPECT_EQ(names_of(groups[1].rows), (std::vector<std::string>{"Ding, Liren", "Ding Liren"}));
}

}  // namespace
}  // namespace qm::players
