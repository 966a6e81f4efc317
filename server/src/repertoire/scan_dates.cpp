/*
 * Validates ISO dates and steps a scan's date key back by one day. The shape check is shared, and
 * each public call then applies its own range rules.
 */
#include "repertoire/scan_dates.hpp"

#include <cstdio>

namespace qm::repertoire {

namespace {

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in(int y, int m) {
  static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : Days[m - 1];
}

// Checks only the shape (digits and dashes); the ranges are left to the callers.
bool parse(std::string_view s, int& y, int& m, int& d) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  const auto num = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
    return v;
  };
  y = num(0, 4), m = num(5, 2), d = num(8, 2);
  return true;
}

std::string text(int y, int m, int d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

}  // namespace

// Example: 2023-02-29 fails because February 2023 has 28 days; 2024-02-29 passes.
std::optional<std::string> iso_date(std::string_view s) {
  int y, m, d;
  if (!parse(s, y, m, d) || y < 1 || m < 1 || m > 12 || d < 1 || d > days_in(y, m)) return std::nullopt;
  return std::string(s);
}

std::string day_before(std::string_view key) {
  int y = 0, m = 0, d = 0;
  if (!parse(key, y, m, d)) return "0001-01-01";
  // Month 00 stands for an unknown month, so the key covers the whole year and the scan goes on
  // from the previous December 31.
  if (m < 1 || m > 12) return y > 1 ? text(y - 1, 12, 31) : "0001-01-01";  // a year alone: all of it was checked
  // A day past the month's end is clamped first, so 2023-02-31 gives 2023-02-28.
  if (d > 1) return text(y, m, std::min(d, days_in(y, m) + 1) - 1);
  // Day 01 or an unknown day 00 goes back to the end of the previous month, so 2023-03-00 gives
  // 2023-02-28.
  if (m > 1) return text(y, m - 1, days_in(y, m - 1));
  // Anything before year 1 floors at 0001-01-01.
  return y > 1 ? text(y - 1, 12, 31) : "0001-01-01";
}

}  // namespace qm::repertoire
