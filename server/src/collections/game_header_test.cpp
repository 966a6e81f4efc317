/*
 * Checks valid_game_date against a table of good and bad strings. It runs apply_header_fields on
 * one body that sets, trims, clears and upper-cases fields, then reads them back through
 * header_json. Finally, each body in a second table must raise an ApiError with status 400.
 */
#include "collections/game_header.hpp"

#include <gtest/gtest.h>

namespace qm::collections {
namespace {

using Json = http::Json;

TEST(GameDate, KnownAndUnknownParts) {
  struct Case {
    const char* date;
    bool valid;
  } cases[] = {
      {"2021.03.05", true}, {"2021.??.??", true}, {"2021.03.??", true}, {"2021.12.31", true},
      {"2021.13.01", false}, {"2021.00.10", false}, {"2021.03.32", false}, {"2021.??.05", false},
      {"21.03.05", false},   {"2021-03-05", false}, {"2021.3.5", false},   {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(valid_game_date(c.date), c.valid) << c.date;
}

TEST(GameHeaderFields, AppliesOnlyWhatTheBodyNames) {
  GameFields f;
  f.header.white = "Kasparov";
  f.header.event = "Linares";
  auto applied = apply_header_fields(Json{{"black", "  Topalov "}, {"event", ""}, {"eco", "b90"}, {"whiteElo", 2851},
                                          {"gameType", "blitz"}, {"result", nullptr}},
                                     f);
  // There are six keys, including the null result, and all six count as applied even though the
  // result only stays empty.
  EXPECT_EQ(applied.size(), 6u);
  EXPECT_EQ(f.header.white, "Kasparov");
  // The surrounding spaces of "  Topalov " are gone after applying.
  EXPECT_EQ(f.header.black, "Topalov");
  // Sending an empty string cleared the stored event.
  EXPECT_EQ(f.header.event, std::nullopt);
  EXPECT_EQ(f.header.eco, "B90");
  EXPECT_EQ(f.header.whiteElo, 2851);
  EXPECT_EQ(f.gameType, "blitz");
  Json out = header_json(f, applied);
  EXPECT_EQ(out.size(), 6u);
  EXPECT_EQ(out["black"], "Topalov");
  EXPECT_TRUE(out["event"].is_null());
  // Called without names, header_json returns every field, so the untouched white is present too.
  EXPECT_EQ(header_json(f)["white"], "Kasparov");
}

TEST(GameHeaderFields, RefusesBadValues) {
  Json bad[] = {
      {{"whiteElo", 4001}}, {{"blackElo", -1}},        {{"whiteElo", "2700"}}, {{"result", "1-1"}},
      {{"gameDate", "2021.13"}}, {{"eco", "F00"}}, {{"eco", "B9"}},        {{"gameType", "turbo"}},
      {{"white", 7}},
  };
  for (const auto& body : bad) {
    GameFields f;
    try {
      apply_header_fields(body, f);
      // This line is reached only when the body was accepted, which marks that case as failed.
      ADD_FAILURE() << body.dump();
    } catch (const http::ApiError& e) {
      EXPECT_EQ(e.status, 400) << body.dump();
    }
  }
}

}  // namespace
}  // namespace qm::collections
