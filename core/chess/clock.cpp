#include "chess/clock.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "chess/white_space.hpp"

namespace qm {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t digit_run(std::string_view s, std::size_t from) {
  std::size_t end = from;
  while (end < s.size() && is_digit(s[end])) ++end;
  return end - from;
}

// Only for short digit runs, which always fit.
int to_number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

// Scanned by hand: PGN import runs this per move.
std::optional<int> parse_clock_reading(std::string_view s) {
  // Nearly every reading is "H:MM:SS": that shape skips the general scan.
  if (s.size() == 7 && s[1] == ':' && s[4] == ':' && is_digit(s[0]) && is_digit(s[2]) && is_digit(s[3]) &&
      is_digit(s[5]) && is_digit(s[6]))
    return (s[0] - '0') * 3600 + ((s[2] - '0') * 10 + s[3] - '0') * 60 + (s[5] - '0') * 10 + s[6] - '0';
  const char* p = s.data();
  const char* const end = p + s.size();
  // Reads at most `most` digits followed by `stop` (or the end when it is 0).
  const auto field = [&](std::size_t most, char stop, long long& value) {
    const char* const from = p;
    value = 0;
    // Growth stops once past INT_MAX, which is refused anyway.
    for (; p != end && is_digit(*p); ++p)
      if (value <= INT_MAX) value = value * 10 + (*p - '0');
    const std::size_t len = std::size_t(p - from);
    if (len == 0 || len > most) return false;
    if (!stop) return true;
    if (p == end || *p != stop) return false;
    ++p;
    return true;
  };
  long long hours, minutes, secs, fraction;
  if (!field(SIZE_MAX, ':', hours) || hours > INT_MAX || !field(2, ':', minutes) || !field(2, 0, secs))
    return std::nullopt;
  if (p != end && *p == '.') {
    ++p;
    if (!field(SIZE_MAX, 0, fraction)) return std::nullopt;
  }
  if (p != end) return std::nullopt;
  // A reading beyond what an int holds is garbage, not a clock.
  const long long total = hours * 3600 + minutes * 60 + secs;
  if (total > INT_MAX) return std::nullopt;
  return static_cast<int>(total);
}

std::optional<int> parse_clock_input(std::string_view text) {
  text = trim(text);
  std::vector<int> groups;
  std::size_t i = 0;
  while (true) {
    const std::size_t len = digit_run(text, i);
    if (len == 0 || len > 4 || groups.size() == 3) return std::nullopt;
    groups.push_back(to_number(text.substr(i, len)));
    i += len;
    if (i == text.size()) break;
    if (text[i] != ':' && text[i] != '.') return std::nullopt;
    ++i;
  }
  int total = 0;
  switch (groups.size()) {
    case 1: total = groups[0] * 60; break;
    case 2:
      if (groups[1] > 59) return std::nullopt;
      total = groups[0] * 60 + groups[1];
      break;
    default:
      if (groups[1] > 59 || groups[2] > 59) return std::nullopt;
      total = groups[0] * 3600 + groups[1] * 60 + groups[2];
  }
  if (total > 86400) return std::nullopt;
  return total;
}

std::optional<std::string> format_clock(double seconds, bool always_hours) {
  if (!std::isfinite(seconds) || seconds < 0) return std::nullopt;
  // Whole numbers in a double stay exact far beyond any clock, and
  // never overflow the way an integer cast could.
  const double total = std::round(seconds);
  const double hours = std::floor(total / 3600);
  const int minutes = static_cast<int>(std::fmod(std::floor(total / 60), 60));
  const int secs = static_cast<int>(std::fmod(total, 60));
  char buffer[400];
  if (hours > 0 || always_hours)
    std::snprintf(buffer, sizeof buffer, "%.0f:%02d:%02d", hours, minutes, secs);
  else
    std::snprintf(buffer, sizeof buffer, "%d:%02d", minutes, secs);
  return std::string(buffer);
}

std::string format_clock_short(double seconds) {
  char buffer[400];
  // Decided on the rounded seconds: 59.6 shows as a minute, never as 60".
  if (const double rounded = std::round(seconds); rounded < 60)
    std::snprintf(buffer, sizeof buffer, "%.0f\"", rounded);
  else
    std::snprintf(buffer, sizeof buffer, "%.0f'", std::round(seconds / 60));
  return std::string(buffer);
}

}  // namespace qm
