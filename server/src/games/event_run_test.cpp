#include "games/event_run.hpp"

#include <gtest/gtest.h>

namespace qm::games {
namespace {

TEST(EventRun, AnEditionIsTheRunOfDatesWithoutLongGaps) {
  // Two editions a year apart, one game undated, one with an unknown day.
  const std::vector<std::string> dates = {"2023.05.01", "2023.05.09", "2023.06.05", "2024.05.02", "2024.05.03", "????.??.??", "2023.05.??"};
  EXPECT_EQ(edition_of(dates, "2023.05.09"), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(edition_of(dates, "2024.05.03"), (std::vector<std::size_t>{3, 4}));
  EXPECT_EQ(edition_of(dates, "2023.05.??").size(), dates.size());
  // A gap of exactly 30 days still joins; 31 splits.
  EXPECT_EQ(edition_of({"2023.01.01", "2023.01.31", "2023.03.03"}, "2023.01.01"), (std::vector<std::size_t>{0, 1}));
}

TEST(EventRun, PgnDays) {
  EXPECT_EQ(pgn_day("1970.01.01"), 0);
  EXPECT_EQ(pgn_day("2000.03.01").value() - pgn_day("2000.02.28").value(), 2);
  for (const char* bad : {"2023.13.01", "2023.00.10", "2023.5.1", "2023-05-01", "????.??.??", ""}) EXPECT_EQ(pgn_day(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace qm::games
