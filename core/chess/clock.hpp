#pragma once
// Clock times: PGN clock comments, typed input and display.

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// A PGN comment split into the clock reading and the text meant for people.
struct ClockComment {
  std::optional<std::string> text;
  std::optional<int> clk;
};

// Reads the first "[%clk H:MM:SS]" in whole seconds; the text keeps the
// comment without any "[%...]" commands.
ClockComment parse_clock_comment(std::string_view comment);

// Typed clock time: "M", "M:SS" or "H:MM:SS", "." allowed for ":".
// At most one day.
std::optional<int> parse_clock_input(std::string_view text);

// "M:SS", or "H:MM:SS" once there are hours or when always_hours is set.
std::optional<std::string> format_clock(double seconds, bool always_hours = false);

// Compact form for tight spaces: 45" below a minute, else 12'.
std::string format_clock_short(double seconds);

}  // namespace qm
