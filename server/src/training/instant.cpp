/*
 * Converts between epoch milliseconds (UTC) and one fixed ISO layout; the parser accepts only the
 * exact 20- or 24-character forms.
 */
#include "training/instant.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace qm::training {

namespace {

// Rounds toward minus infinity: floor_div(-1, 1000) is -1, where plain division gives 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

bool digits(const std::string& s, std::size_t from, std::size_t n, int& out) {
  out = 0;
  for (std::size_t i = from; i < from + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string iso_from_ms(std::int64_t ms) {
  const std::time_t secs = floor_div(ms, 1000);
  std::tm t{};
  gmtime_r(&secs, &t);
  char out[64];
  // Because the seconds are floored, the millisecond part stays in 0…999 before 1970: -1 ms gives
  // second -1 and 999 ms.
  std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                t.tm_sec, int(ms - std::int64_t(secs) * 1000));
  return out;
}

std::optional<std::int64_t> ms_from_iso(const std::string& s) {
  if (s.size() != 20 && s.size() != 24) return std::nullopt;
  int y, mo, d, h, mi, se, frac = 0;
  if (!digits(s, 0, 4, y) || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' || !digits(s, 8, 2, d) || s[10] != 'T' ||
      !digits(s, 11, 2, h) || s[13] != ':' || !digits(s, 14, 2, mi) || s[16] != ':' || !digits(s, 17, 2, se))
    return std::nullopt;
  // The 24-character form needs a dot and three digits at 19…22; the final 'Z' is checked next for
  // both lengths.
  if (s.size() == 24 && (s[19] != '.' || !digits(s, 20, 3, frac))) return std::nullopt;
  if (s.back() != 'Z' || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59) return std::nullopt;
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = se;
  // timegm normalises days past the month's end, so reading the result back and comparing the day
  // catches dates that do not exist.
  const std::time_t secs = timegm(&t);
  std::tm back{};
  gmtime_r(&secs, &back);
  if (back.tm_mday != d) return std::nullopt;  // 31 April and the like
  return std::int64_t(secs) * 1000 + frac;
}

}  // namespace qm::training
