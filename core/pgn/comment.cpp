#include "pgn/comment.hpp"

#include <type_traits>

#include "chess/clock.hpp"
#include "chess/white_space.hpp"

namespace qm {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::string> square_at(std::string_view s) {
  if (s.size() != 2 || s[0] < 'a' || s[0] > 'h' || s[1] < '1' || s[1] > '8') return std::nullopt;
  return std::string(s);
}

std::optional<std::string> colour_letter(char c) {
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  if (c < 'A' || c > 'Z') return std::nullopt;
  return std::string(1, c);
}

// Numbers of up to seven digits: enough for any evaluation, far from overflow.
std::optional<int> digits_value(std::string_view s, std::size_t& i) {
  const std::size_t from = i;
  int value = 0;
  while (i < s.size() && is_digit(s[i])) value = value * 10 + (s[i++] - '0');
  if (i == from || i - from > 7) return std::nullopt;
  return value;
}

std::optional<Eval> read_eval(std::string_view arg) {
  std::size_t i = 0;
  const bool mate = i < arg.size() && arg[i] == '#';
  if (mate) ++i;
  int sign = 1;
  if (i < arg.size() && (arg[i] == '-' || arg[i] == '+')) sign = arg[i++] == '-' ? -1 : 1;
  const auto whole = digits_value(arg, i);
  if (!whole) return std::nullopt;
  Eval eval;
  if (mate) {
    eval.mate = sign * *whole;
  } else {
    int cp = *whole * 100;
    if (i < arg.size() && arg[i] == '.') {
      ++i;
      const std::size_t from = i;
      while (i < arg.size() && is_digit(arg[i])) ++i;
      if (i == from) return std::nullopt;
      const std::string_view frac = arg.substr(from, i - from);
      cp += (frac[0] - '0') * 10 + (frac.size() > 1 ? frac[1] - '0' : 0);
      if (frac.size() > 2 && frac[2] >= '5') ++cp;  // rounds half away from zero
    }
    eval.cp = sign * cp;
  }
  if (i < arg.size() && arg[i] == ',') {
    ++i;
    if (!digits_value(arg, i)) return std::nullopt;
  }
  if (i != arg.size()) return std::nullopt;
  return eval;
}

// Comma-separated entries such as "Ra1" or "Ge2e4"; unreadable ones are left out.
template <typename Entry>
void read_marks(std::string_view arg, std::vector<Entry>& out) {
  while (!arg.empty()) {
    const std::size_t comma = arg.find(',');
    const std::string_view item = trim(arg.substr(0, comma));
    arg = comma == std::string_view::npos ? std::string_view{} : arg.substr(comma + 1);
    if (item.empty()) continue;
    const auto colour = colour_letter(item[0]);
    if constexpr (std::is_same_v<Entry, MarkedSquare>) {
      const auto sq = square_at(item.substr(1));
      if (colour && sq) out.push_back({*sq, *colour});
    } else {
      if (item.size() != 5) continue;
      const auto from = square_at(item.substr(1, 2)), to = square_at(item.substr(3, 2));
      if (colour && from && to) out.push_back({*from, *to, *colour});
    }
  }
}

}  // namespace

CommentContent read_comment(std::string_view comment) {
  ClockComment clock = parse_clock_comment(comment);
  CommentContent out{std::move(clock.text), clock.clk, std::nullopt, {}, {}};
  for (std::size_t at = comment.find("[%"); at != std::string_view::npos; at = comment.find("[%", at + 2)) {
    const std::size_t close = comment.find(']', at);
    if (close == std::string_view::npos) break;
    std::string_view body = comment.substr(at + 2, close - at - 2);
    std::size_t name_end = 0;
    while (name_end < body.size() && !is_white_space(body[name_end])) ++name_end;
    const std::string_view name = body.substr(0, name_end);
    const std::string_view arg = trim(body.substr(name_end));
    // The command name must be followed by white space, as in [%clk ...].
    if (name_end == body.size() || arg.empty()) continue;
    if (name == "eval") {
      if (auto eval = read_eval(arg)) out.eval = eval;
    } else if (name == "csl") {
      read_marks(arg, out.squares);
    } else if (name == "cal") {
      read_marks(arg, out.arrows);
    }
  }
  return out;
}

}  // namespace qm
