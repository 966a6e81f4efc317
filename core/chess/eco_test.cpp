/*
 * Tests the ECO family table and its two lookups. The families must tile A00 to E99 in order.
 * eco_family must map a code, whatever its letter case or trailing characters, to its family's
 * key, name and range. group_by_eco_family must merge per-code game counts into families ordered
 * by games.
 */
#include "chess/eco.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Builds a three-character code from a letter and a number from 0 to 99, so ('C', 5) gives "C05".
std::string code(char letter, int number) {
  return std::string(1, letter) + static_cast<char>('0' + number / 10) + static_cast<char>('0' + number % 10);
}

TEST(EcoFamilies, CoverA00ToE99InOrderWithoutGaps) {
  std::string expected = "A00";
  for (const EcoFamilyRow& row : EcoFamilies) {
    ASSERT_EQ(row.first, expected) << row.name;
    ASSERT_LE(row.first, row.last) << row.name;
    ASSERT_EQ(row.first[0], row.last[0]) << row.name;
    ASSERT_FALSE(row.name.empty()) << row.first;
    const int last = (row.last[1] - '0') * 10 + (row.last[2] - '0');
    // The next row must start right after this one ends: "A03" leads to "A04", while a row ending
    // at 99 moves to the next letter, so "A99" leads to "B00" and "E99" leads to the "F00" checked
    // below.
    expected = last == 99 ? code(static_cast<char>(row.last[0] + 1), 0) : code(row.last[0], last + 1);
  }
  EXPECT_EQ(expected, "F00");
}

TEST(EcoFamily, FindsFamilyNameAndRange) {
  const struct {
    std::string_view code;
    std::string key, name, range;
  } cases[] = {
      {"b33", "B33", "Sicilian, Sveshnikov", "B33"},     {"A00", "A00", "Uncommon openings", "A00"},
      {"A04", "A04", "Réti Opening", "A04\u2013A09"},    {"A09", "A04", "Réti Opening", "A04\u2013A09"},
      {"A10", "A10", "English Opening", "A10\u2013A39"}, {"e99", "E90", "King's Indian, Classical", "E90\u2013E99"},
      {"C89", "C89", "Ruy Lopez, Marshall", "C89"},      {"d85x", "D80", "Grünfeld Defence", "D80\u2013D99"},
  };
  for (const auto& c : cases) {
    const EcoFamily f = eco_family(c.code);
    EXPECT_EQ(f.key, c.key) << c.code;
    EXPECT_EQ(f.name, c.name) << c.code;
    EXPECT_EQ(f.range, c.range) << c.code;
  }
}

TEST(EcoFamily, UnknownCodeIsItsOwnFamily) {
  // Codes outside the table, including empty and non-code text, come back as their own key, name
  // and range; "f00" shows the key is uppercased.
  for (const auto& [input, key] : {std::pair{"Z99", "Z99"}, {"f00", "F00"}, {"", ""}, {"?", "?"}}) {
    const EcoFamily f = eco_family(input);
    EXPECT_EQ(f.key, key);
    EXPECT_EQ(f.name, key);
    EXPECT_EQ(f.range, key);
  }
}

TEST(GroupByEcoFamily, SumsPicksTopCodeAndSortsByGames) {
  const std::vector<EcoCountRow> rows = {
      {"C20", 4, 1, 2, 1},   {"B90", 10, 5, 3, 2}, {"B33", 7, 2, 2, 3}, {"B92", 30, 10, 10, 10},
      {"B91", 30, 9, 9, 12}, {"Z00", 8, 8, 0, 0},  {"b33", 1, 0, 1, 0},
  };
  // B90, B92 and B91 fall in B90–B99, giving 10+30+30=70 games, 5+10+9=24 wins, 3+10+9=22 draws
  // and 2+10+12=24 losses; "B33" and "b33" merge into 8 games; four families in all.
  const auto families = group_by_eco_family(rows);
  ASSERT_EQ(families.size(), 4u);

  // B92 and B91 tie at 30 games, and topEco takes B92 because its row comes first.
  EXPECT_EQ(families[0].key, "B90");
  EXPECT_EQ(families[0].name, "Sicilian, Najdorf");
  EXPECT_EQ(families[0].range, "B90\u2013B99");
  EXPECT_EQ(families[0].topEco, "B92");  // first of the tied busiest codes
  EXPECT_EQ(families[0].games, 70);
  EXPECT_EQ(families[0].wins, 24);
  EXPECT_EQ(families[0].draws, 22);
  EXPECT_EQ(families[0].losses, 24);

  // B33 and Z00 tie on games and keep the order they first appeared in.
  EXPECT_EQ(families[1].key, "B33");
  EXPECT_EQ(families[1].games, 8);
  EXPECT_EQ(families[1].topEco, "B33");
  EXPECT_EQ(families[1].losses, 3);
  EXPECT_EQ(families[2].key, "Z00");
  EXPECT_EQ(families[2].games, 8);
  EXPECT_EQ(families[3].key, "C20");
}

}  // namespace
}  // namespace qm
