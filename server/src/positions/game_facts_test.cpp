#include "positions/game_facts.hpp"

#include <gtest/gtest.h>

namespace qm::positions {

TEST(GameFacts, SpeedFromStoredTypeOrTimeControl) {
  struct Case {
    std::optional<std::string_view> type, tc;
    Speed speed;
  } cases[] = {
      {"blitz", "5400+30", Speed::Blitz},  // the stored speed wins
      {"bullet", std::nullopt, Speed::Other},
      {std::nullopt, std::nullopt, Speed::Classical},
      {std::nullopt, "-", Speed::Classical},
      {std::nullopt, "60+0", Speed::Other},
      {std::nullopt, "180+2", Speed::Blitz},
      {std::nullopt, "600+5", Speed::Rapid},
      {std::nullopt, "900+10", Speed::Rapid},
      {std::nullopt, "40/5400+30:1800+30", Speed::Classical},
      {std::nullopt, "5400", Speed::Classical},
  };
  for (const auto& c : cases) EXPECT_EQ(speed_of(c.type, c.tc), c.speed) << c.tc.value_or("none");
}

TEST(GameFacts, DatesPackAndComeBack) {
  struct Case {
    std::optional<std::string_view> in;
    std::uint32_t packed;
    std::optional<std::string> out;
  } cases[] = {
      {"2024.03.07", 20240307, "2024.03.07"},
      {"1999.??.??", 19990000, "1999.??.??"},
      {"????.??.??", 0, std::nullopt},
      {"2024-03-07", 0, std::nullopt},
      {std::nullopt, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pack_date(c.in), c.packed) << c.in.value_or("none");
    EXPECT_EQ(date_text(c.packed), c.out);
  }
}

}  // namespace qm::positions
