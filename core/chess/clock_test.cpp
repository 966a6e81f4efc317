/*
 * Tests parse_clock_reading with inline cases and the other three helpers against a shared JSON
 * table loaded once; non-finite seconds are checked separately.
 */
#include "chess/clock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chess/shared_cases.hpp"

namespace qm {
namespace {

TEST(ParseClockReading, WholeTextOnly) {
  // 1:02:03.9 gives 3600 + 120 + 3 = 3723 with the fraction dropped, and 12:5:7 shows that
  // one-digit minutes and seconds pass.
  EXPECT_EQ(parse_clock_reading("1:02:03.9"), 3723);
  EXPECT_EQ(parse_clock_reading("12:5:7"), 12 * 3600 + 5 * 60 + 7);
  // The whole text must be a reading: a trailing space, a bare dot, three-digit minutes and hours
  // beyond INT_MAX all fail.
  EXPECT_EQ(parse_clock_reading("0:01:00 "), std::nullopt);
  EXPECT_EQ(parse_clock_reading("0:01:00."), std::nullopt);
  EXPECT_EQ(parse_clock_reading("0:123:00"), std::nullopt);
  EXPECT_EQ(parse_clock_reading("99999999999:00:00"), std::nullopt);
  EXPECT_EQ(parse_clock_reading(""), std::nullopt);
}

using test_support::maybe;
using test_support::shared_cases;

const nlohmann::json& cases() {
  // Static, so the file is parsed once for all tests.
  static const nlohmann::json table = shared_cases("clocks.json");
  return table;
}

TEST(ParseClockInput, SharedCases) {
  for (const auto& c : cases().at("parse_clock_input"))
    EXPECT_EQ(parse_clock_input(c.at("text").get<std::string>()), maybe<int>(c.at("seconds"))) << c;
}

TEST(FormatClock, SharedCases) {
  for (const auto& c : cases().at("format_clock"))
    EXPECT_EQ(format_clock(c.at("seconds"), c.at("alwaysHours")), maybe<std::string>(c.at("text"))) << c;
}

// Values the shared table cannot carry.
TEST(FormatClock, RefusesNonFinite) {
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(format_clock(bad)) << bad;
}

TEST(FormatClockShort, SharedCases) {
  for (const auto& c : cases().at("format_clock_short")) EXPECT_EQ(format_clock_short(c.at("seconds")), c.at("text")) << c;
}

}  // namespace
}  // namespace qm
