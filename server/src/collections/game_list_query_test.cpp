/*
 * Tests parse_game_list_query: its defaults, every filter it reads, the pairing of analysis and
 * model into one kind filter, and its 400 on bad values. Also checks that like_escape makes LIKE's
 * wildcards literal.
 */
#include "collections/game_list_query.hpp"

#include <gtest/gtest.h>

#include "http/message.hpp"

namespace qm::collections {
namespace {

TEST(GameListQuery, DefaultsWhenNothingIsGiven) {
  // Empty search and eco values count as not given, so the query stays unfiltered.
  GameListQuery q = parse_game_list_query({{"search", ""}, {"eco", ""}});
  EXPECT_EQ(q.page, 1);
  EXPECT_EQ(q.limit, 50);
  EXPECT_FALSE(q.sortBy);
  EXPECT_EQ(q.deleted, DeletedFilter::Hide);
  EXPECT_TRUE(q.unfiltered());
}

TEST(GameListQuery, ReadsEveryFilter) {
  // The padded search, the lower-case eco and a single kind switch exercise the normalising paths.
  GameListQuery q = parse_game_list_query({{"page", "3"}, {"limit", "20"}, {"search", "  carlsen  wijk "}, {"eco", "b9"},
                                           {"result", "1-0"}, {"gameType", "blitz"}, {"minElo", "2500"}, {"sortBy", "whiteElo"},
                                           {"sortDir", "asc"}, {"showDeleted", "only"}, {"analysis", "1"}});
  EXPECT_EQ(q.page, 3);
  EXPECT_EQ(q.limit, 20);
  EXPECT_EQ(q.words, (std::vector<std::string>{"carlsen", "wijk"}));
  // The eco prefix is upper-cased while being parsed.
  EXPECT_EQ(q.eco, "B9");
  EXPECT_EQ(q.result, "1-0");
  EXPECT_EQ(q.gameType, "blitz");
  EXPECT_EQ(q.minElo, 2500);
  EXPECT_EQ(q.sortBy, "whiteElo");
  EXPECT_EQ(q.sortDir, "asc");
  EXPECT_EQ(q.deleted, DeletedFilter::Only);
  EXPECT_EQ(q.kind, KindFilter::Analyses);
  // analysis=1 alone sets a kind filter, which on its own already makes the query filtered.
  EXPECT_FALSE(q.unfiltered());
}

TEST(GameListQuery, KindSwitchesFilterOnlyWhenOneIsOff) {
  struct Case {
    std::map<std::string, std::string> query;
    KindFilter kind;
  } cases[] = {
      {{}, KindFilter::All},
      {{{"analysis", "1"}, {"model", "1"}}, KindFilter::All},
      {{{"analysis", "1"}}, KindFilter::Analyses},
      {{{"model", "1"}}, KindFilter::Rated},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_game_list_query(c.query).kind, c.kind);
}

TEST(GameListQuery, RefusesValuesOutOfRange) {
  // Each map holds one bad key. "1e3" is not a whole number, opening is no sort field, a minElo of
  // "0" is below 1, and "B901" has four characters.
  std::map<std::string, std::string> bad[] = {
      {{"page", "0"}},        {{"page", "x"}},         {{"page", "-2"}},        {{"limit", "0"}},
      {{"limit", "501"}},     {{"limit", "1e3"}},      {{"sortBy", "opening"}}, {{"sortDir", "up"}},
      {{"showDeleted", "yes"}}, {{"minElo", "0"}},     {{"minElo", "abc"}},     {{"eco", "B901"}},
  };
  for (const auto& query : bad) {
    try {
      parse_game_list_query(query);
      // Reached only if parsing succeeded, which marks that case as failed.
      ADD_FAILURE() << query.begin()->first << "=" << query.begin()->second;
    } catch (const http::ApiError& e) {
      EXPECT_EQ(e.status, 400);
    }
  }
}

TEST(GameListQuery, LikeWildcardsAreLiteral) {
  // In C++ source "\\" is one backslash, so the expected text is 100\%\_a\\b.
  EXPECT_EQ(like_escape("100%_a\\b"), "100\\%\\_a\\\\b");
  EXPECT_EQ(like_escape("Ruy"), "Ruy");
}

}  // namespace
}  // namespace qm::collections
