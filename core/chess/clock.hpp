#pragma once
// Clock times: PGN clock comments, typed input and display.

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The argument of a PGN "[%clk H:MM:SS]" command, all of it, in whole
// seconds; a fraction of a second is allowed and dropped.
std::optional<int> parse_clock_reading(std::string_view text);

// Typed clock time: "M", "M:SS" or "H:MM:SS", "." allowed for ":".
// At most one day.
std::optional<int> parse_clock_input(std::string_view text);

// "M:SS", or "H:MM:SS" once there are hours or when always_hours is set.
std::optional<std::string> format_clock(double seconds, bool always_hours = false);

// Compact form for tight spaces: 45" below a minute, else 12'.
std::string format_clock_short(double seconds);

}  // namespace qm
