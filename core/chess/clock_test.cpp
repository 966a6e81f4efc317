#include "chess/clock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qm {
namespace {

TEST(ParseClockReading, WholeTextOnly) {
  EXPECT_EQ(parse_clock_reading("1:02:03.9"), 3723);
  EXPECT_EQ(parse_clock_reading("12:5:7"), 12 * 3600 + 5 * 60 + 7);
  EXPECT_EQ(parse_clock_reading("0:01:00 "), std::nullopt);
  EXPECT_EQ(parse_clock_reading("0:01:00."), std::nullopt);
  EXPECT_EQ(parse_clock_reading("0:123:00"), std::nullopt);
  EXPECT_EQ(parse_clock_reading("99999999999:00:00"), std::nullopt);
  EXPECT_EQ(parse_clock_reading(""), std::nullopt);
}

TEST(ParseClockInput, AcceptsMinutesSecondsAndHours) {
  const struct {
    std::string_view input;
    std::optional<int> seconds;
  } cases[] = {
      {"90", 5400},      {" 5 ", 300},      {"1:30", 90},        {"1.30", 90},    {"0:05", 5},
      {"1:02:03", 3723}, {"1.02.03", 3723}, {"24:00:00", 86400}, {"1440", 86400}, {"0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_clock_input(c.input), c.seconds) << c.input;
}

TEST(ParseClockInput, RefusesMalformedOrTooLong) {
  for (std::string_view input : {"25:00:01", "1441", "1:60", "1:60:00", "1:00:60", "", "  ", "1:", ":30", "1::30",
                                 "12345", "1:2:3:4", "1:30x", "-5", "1 30", "1,30"})
    EXPECT_FALSE(parse_clock_input(input)) << input;
}

TEST(FormatClock, RoundsAndPicksLayout) {
  const struct {
    double seconds;
    bool always_hours;
    std::string text;
  } cases[] = {
      {0, false, "0:00"},       {5.4, false, "0:05"},       {59.5, false, "1:00"},    {754, false, "12:34"},
      {3599.4, false, "59:59"}, {3599.5, false, "1:00:00"}, {3723, false, "1:02:03"}, {36000, false, "10:00:00"},
      {65, true, "0:01:05"},    {0, true, "0:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_clock(c.seconds, c.always_hours), c.text) << c.seconds;
}

TEST(FormatClock, RefusesNegativeAndNonFinite) {
  for (double bad :
       {-1.0, -0.2, std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(format_clock(bad)) << bad;
}

TEST(FormatClockShort, SecondsBelowAMinuteElseMinutes) {
  const struct {
    double seconds;
    std::string text;
  } cases[] = {
      {0, "0\""}, {9.6, "10\""}, {59.4, "59\""}, {60, "1'"}, {89, "1'"}, {90, "2'"}, {3600, "60'"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_clock_short(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace qm
