/*
 * Exercises the players list on hand-made rows: index_rows filtering and sorting, linking rows to
 * records, and grouping possible duplicates.
 */
#include <gtest/gtest.h>

#include "players/duplicate_groups.hpp"
#include "players/index_query.hpp"
#include "players/name_rule.hpp"

namespace qm::players {
namespace {

// The key is the raw name, not the rule key, and the only spelling is that name with all the
// games.
PlayerRow row(std::string name, int games, int max_elo = 0, std::uint32_t fide = 0) {
  PlayerRow r;
  r.key = name, r.name = name, r.games = games, r.maxElo = max_elo, r.fideId = fide;
  r.spellings = {{name, games}};
  return r;
}

RecordLink record(std::int64_t id) {
  RecordLink r;
  r.id = id;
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
  RecordLinks links;
  links.add(record(7), std::nullopt, {"Anand, V.", "Vishy Anand"});
  IndexAsk ask;
  // With the default ask, the engine row and the row without a FIDE id are both left out.
  EXPECT_EQ(names_of(index_rows(rows, ask, links)), (std::vector<std::string>{"Carlsen, Magnus", "Anand, Viswanathan"}));  // elo, highest first
  ask.showNoFide = ask.showEngines = true;
  ask.sort = "name", ask.ascending = true;
  EXPECT_EQ(names_of(index_rows(rows, ask, links)), (std::vector<std::string>{"Anand, Viswanathan", "Carlsen, Magnus", "Stockfish 16", "guest123"}));
  ask.minGames = 51;
  ask.sort = "games", ask.ascending = false;
  // Carlsen's 50 games fall under the minimum of 51.
  EXPECT_EQ(names_of(index_rows(rows, ask, links)), (std::vector<std::string>{"Stockfish 16", "Anand, Viswanathan"}));
  ask = {};
  ask.filter = "nofide";
  EXPECT_EQ(names_of(index_rows(rows, ask, links)), (std::vector<std::string>{"guest123"}));
  ask = {};
  ask.q = "15030";
  // An all-digit query is taken as a FIDE id prefix: "15030" matches 1503014.
  EXPECT_EQ(names_of(index_rows(rows, ask, links)), (std::vector<std::string>{"Carlsen, Magnus"}));
  ask.q = "vis an";
  EXPECT_EQ(names_of(index_rows(rows, ask, links)), (std::vector<std::string>{"Anand, Viswanathan"}));
  ask = {};
  ask.filter = "unlinked";
  // The record was filed under the rule keys "anand,v" and "anand,vishy", which match none of
  // these raw keys, so both listed rows count as unlinked.
  EXPECT_EQ(names_of(index_rows(rows, ask, links)), (std::vector<std::string>{"Carlsen, Magnus", "Anand, Viswanathan"}));
}

// A record claims a name by FIDE id, by an alias, or by its own name when no other record has it.
TEST(PlayerLists, NamesLinkToRecords) {
  RecordLinks links;
  links.add(record(1), 1503014u, {"Carlsen, Magnus"});
  links.add(record(2), std::nullopt, {"Carlsen, Henrik", "Henrik Carlsen Sr"});
  links.add(record(3), std::nullopt, {"Carlsen, Henrik"});
  links.add(record(4), std::nullopt, {"Ding Liren", "Ding, Liren"});
  // Gives the row its rule key first, since link_of looks keys up as "surname,given".
  const auto linked = [&](PlayerRow r) {
    r.key = [&] {
      const auto k = name_key(r.name);
      return k.surname + "," + k.given;
    }();
    const RecordLink* l = links.link_of(r);
    return l ? l->id : 0;
  };
  EXPECT_EQ(linked(row("Some Name", 1, 0, 1503014)), 1);
  EXPECT_EQ(linked(row("Magnus Carlsen", 1)), 1);
  // "Henrik Carlsen Sr" has the rule key "sr,henrik carlsen", which is found only as record 2's
  // alias.
  EXPECT_EQ(linked(row("Henrik Carlsen Sr", 1)), 2);
  EXPECT_EQ(linked(row("Carlsen, Henrik", 1)), 0) << "two records share the name";
  // Record 4's own name keys as "liren,ding", so "Ding, Liren" links through the alias.
  EXPECT_EQ(linked(row("Ding, Liren", 1)), 4);
}

TEST(PlayerLists, DuplicatesGroupSurnameAndInitialBothWays) {
  const std::vector<PlayerRow> rows = {row("Carlsen, Magnus", 50), row("Carlsen, M.", 3), row("Carlsen, Henrik", 7), row("Ding Liren", 4),
                                       row("Ding, Liren", 9), row("Liren, Ding", 0)};
  // The expected groups leave out the zero-game "Liren, Ding" and the lone "carlsen h" row, and
  // they list each group's rows by games, most first.
  const auto groups = duplicate_groups(rows, 1);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(names_of(groups[0].rows), (std::vector<std::string>{"Carlsen, Magnus", "Carlsen, M."}));
  EXPECT_EQ(groups[0].key, "carlsen m");
  EXPECT_EQ(names_of(groups[1].rows), (std::vector<std::string>{"Ding, Liren", "Ding Liren"}));
}

}  // namespace
}  // namespace qm::players
