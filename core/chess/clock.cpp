#include "chess/clock.hpp"

#include <charconv>
#include <climits>
#include <cmath>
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
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// Reads "H:MM:SS]" (fraction of a second allowed) starting right after the
// white space of a clock command. Scanned by hand: PGN import runs this per move.
std::optional<int> clock_value(std::string_view s, std::size_t i) {
  const std::size_t h_len = digit_run(s, i);
  if (h_len == 0 || i + h_len >= s.size() || s[i + h_len] != ':') return std::nullopt;
  int hours = 0;
  if (std::from_chars(s.data() + i, s.data() + i + h_len, hours).ec != std::errc{}) return std::nullopt;
  i += h_len + 1;
  const std::size_t m_len = digit_run(s, i);
  if (m_len == 0 || m_len > 2 || i + m_len >= s.size() || s[i + m_len] != ':') return std::nullopt;
  const int minutes = to_number(s.substr(i, m_len));
  i += m_len + 1;
  const std::size_t s_len = digit_run(s, i);
  if (s_len == 0 || s_len > 2) return std::nullopt;
  const int secs = to_number(s.substr(i, s_len));
  i += s_len;
  if (i < s.size() && s[i] == '.') {
    const std::size_t f_len = digit_run(s, i + 1);
    if (f_len == 0) return std::nullopt;
    i += 1 + f_len;
  }
  if (i >= s.size() || s[i] != ']') return std::nullopt;
  // A reading beyond what an int holds is garbage, not a clock.
  const long long total = hours * 3600LL + minutes * 60 + secs;
  if (total > INT_MAX) return std::nullopt;
  return static_cast<int>(total);
}

std::optional<int> find_clock(std::string_view comment) {
  constexpr std::string_view ClockTag = "[%clk";
  for (std::size_t at = comment.find(ClockTag); at != std::string_view::npos; at = comment.find(ClockTag, at + 1)) {
    std::size_t i = at + ClockTag.size();
    const std::size_t spaces_from = i;
    while (i < comment.size() && is_white_space(comment[i])) ++i;
    if (i == spaces_from) continue;
    if (const auto clk = clock_value(comment, i)) return clk;
  }
  return std::nullopt;
}

std::optional<std::string> human_text(std::string_view comment) {
  std::string out;
  out.reserve(comment.size());
  bool pending_space = false;
  const auto emit_space = [&] { pending_space = !out.empty(); };
  for (std::size_t i = 0; i < comment.size();) {
    if (comment[i] == '[' && i + 1 < comment.size() && comment[i + 1] == '%') {
      const std::size_t close = comment.find(']', i + 2);
      if (close != std::string_view::npos) {
        emit_space();
        i = close + 1;
        continue;
      }
    }
    if (is_white_space(comment[i])) {
      emit_space();
    } else {
      if (pending_space) out += ' ';
      pending_space = false;
      out += comment[i];
    }
    ++i;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace

ClockComment parse_clock_comment(std::string_view comment) { return {human_text(comment), find_clock(comment)}; }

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
  if (seconds < 60)
    std::snprintf(buffer, sizeof buffer, "%.0f\"", std::round(seconds));
  else
    std::snprintf(buffer, sizeof buffer, "%.0f'", std::round(seconds / 60));
  return std::string(buffer);
}

}  // namespace qm
