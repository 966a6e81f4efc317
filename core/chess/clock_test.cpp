#include "chess/clock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qm {
namespace {

TEST(ParseClockComment, ReadsFirstValidClock) {
  const struct {
    std::string_view comment;
    std::optional<int> clk;
  } cases[] = {
      {"[%clk 1:02:03.9]", 3723},
      {"[%clk 0:00:59]", 59},
      {"[%clk\t\n12:5:7]", 12 * 3600 + 5 * 60 + 7},
      {"[%clk 100:00:00]", 360000},
      {"[%clk 0:03:00] [%clk 0:02:00]", 180},
      // Malformed commands are skipped, not fatal.
      {"[%clk 0:123:00] [%clk 0:02:00]", 120},
      {"[%clk0:01:00] [%clk 0:00:30]", 30},
      {"[%clk 0:01:00.] [%clk 0:00:30]", 30},
      {"[%clk 0:01:00 ]", std::nullopt},
      {"[%clk 0:01]", std::nullopt},
      {"[%clk 0:01:100]", std::nullopt},
      {"[%clk 99999999999:00:00]", std::nullopt},
      {"[%emt 0:00:05]", std::nullopt},
      {"[%clk 0:01:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_clock_comment(c.comment).clk, c.clk) << c.comment;
}

TEST(ParseClockComment, TextDropsCommandsAndTidiesSpace) {
  const struct {
    std::string_view comment;
    std::optional<std::string> text;
  } cases[] = {
      {"[%clk 0:03:00]", std::nullopt},
      {" [%clk 0:03:00]\n[%eval 0.17] ", std::nullopt},
      {"", std::nullopt},
      {"Good move [%clk 0:03:00]", "Good move"},
      {"  a\t\tb [%eval 1.2]c\n d ", "a b c d"},
      {"x[%csl Ga4,Rb5]y", "x y"},
      {"open [% bracket", "open [% bracket"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_clock_comment(c.comment).text, c.text) << c.comment;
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
