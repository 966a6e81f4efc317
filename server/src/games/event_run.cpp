/*
 * pgn_day turns a full "YYYY.MM.DD" into a day count from 1970-01-01 with days_from_civil.
 * edition_of sorts the dated games and walks out from the chosen game's day in both directions,
 * stopping at the first gap over 30 days. It returns the indexes that fall inside the reached
 * range.
 */
#include "games/event_run.hpp"

#include <algorithm>
#include <numeric>

namespace qm::games {

namespace {

constexpr long MaxGapDays = 30;

// Howard Hinnant's days_from_civil.
long days_from_civil(long y, unsigned m, unsigned d) {
  // January and February count as months of the previous year, so a leap day falls at the end of
  // that shifted year.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

std::optional<unsigned> digits(const std::string& s, std::size_t from, std::size_t count) {
  unsigned v = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + unsigned(s[i] - '0');
  }
  return v;
}

}  // namespace

std::optional<long> pgn_day(const std::string& date) {
  if (date.size() != 10 || date[4] != '.' || date[7] != '.') return std::nullopt;
  const auto y = digits(date, 0, 4), m = digits(date, 5, 2), d = digits(date, 8, 2);
  if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
  // For example "1970.01.01" gives 0 and "2000.03.01" is two days after "2000.02.28".
  return days_from_civil(long(*y), *m, *d);
}

std::vector<std::size_t> edition_of(const std::vector<std::string>& dates, const std::string& chosen) {
  std::vector<std::size_t> all(dates.size());
  std::iota(all.begin(), all.end(), 0);
  const auto day = pgn_day(chosen);
  // An undated chosen game returns every index in order.
  if (!day) return all;
  std::vector<std::pair<long, std::size_t>> dated;
  for (std::size_t i = 0; i < dates.size(); ++i)
    if (auto d = pgn_day(dates[i])) dated.emplace_back(*d, i);
  std::sort(dated.begin(), dated.end());
  long low = *day, high = *day;
  // Walk out from the chosen date both ways while the gaps stay short.
  for (auto it = std::lower_bound(dated.begin(), dated.end(), std::pair{*day, std::size_t(0)}); it != dated.begin();) {
    --it;
    if (low - it->first > MaxGapDays) break;
    low = std::min(low, it->first);
  }
  // upper_bound with an index past every real one skips all entries on the chosen day. Each step
  // forward is measured from the last date joined.
  for (auto it = std::upper_bound(dated.begin(), dated.end(), std::pair{*day, dates.size()}); it != dated.end(); ++it) {
    if (it->first - high > MaxGapDays) break;
    high = it->first;
  }
  std::vector<std::size_t> out;
  for (const auto& [d, i] : dated)
    if (d >= low && d <= high) out.push_back(i);
  // Returned in index order, e.g. {0, 1, 2} for the first edition in the test.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace qm::games
