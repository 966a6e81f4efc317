#include "pgn/comment.hpp"

#include <array>
#include <type_traits>

#include "chess/clock.hpp"
#include "chess/white_space.hpp"

namespace qm {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// White space and "[" end a run of text; a table beats six comparisons a byte.
constexpr std::array<bool, 256> make_run_ends() {
  std::array<bool, 256> ends{};
  for (int c = 0; c < 256; ++c) ends[c] = is_white_space(char(c)) || c == '[';
  return ends;
}
constexpr std::array<bool, 256> RunEnds = make_run_ends();

bool ends_run(char c) { return RunEnds[static_cast<unsigned char>(c)]; }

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

// One "[%name arg]" command; `body` runs from after "[%" to before "]".
void read_command(std::string_view body, CommentContent& out) {
  std::size_t name_end = 0;
  while (name_end < body.size() && !is_white_space(body[name_end])) ++name_end;
  const std::string_view name = body.substr(0, name_end);
  std::string_view after_name = body.substr(name_end);
  while (!after_name.empty() && is_white_space(after_name.front())) after_name.remove_prefix(1);
  const std::string_view arg = trim(after_name);
  // The command name must be followed by white space, as in [%clk ...].
  if (name_end == body.size() || arg.empty()) return;
  if (name == "clk") {
    // The first readable clock counts; white space may not trail it.
    if (!out.clk) out.clk = parse_clock_reading(after_name);
  } else if (name == "eval") {
    if (auto eval = read_eval(arg)) out.eval = eval;
  } else if (name == "csl") {
    read_marks(arg, out.squares);
  } else if (name == "cal") {
    read_marks(arg, out.arrows);
  }
}

// A clock reading alone, as online servers write nine comments in ten: read
// straight off, as the pass below would read it. False for anything else.
bool read_lone_clock(std::string_view comment, CommentContent& out) {
  const std::string_view t = trim(comment);
  constexpr std::string_view Start = "[%clk";
  if (!t.starts_with(Start) || t.size() < Start.size() + 2 || !is_white_space(t[Start.size()]) || t.back() != ']')
    return false;
  std::string_view arg = t.substr(Start.size(), t.size() - Start.size() - 1);
  while (!arg.empty() && is_white_space(arg.front())) arg.remove_prefix(1);
  // A reading holds digits, ":" and "." only, so no other command hides in it;
  // anything else, a bad reading too, is left to the full pass.
  const auto clk = parse_clock_reading(arg);
  if (!clk) return false;
  out.clk = clk;
  return true;
}

}  // namespace

// One pass: commands are read where the text for people skips them.
CommentContent read_comment(std::string_view comment) {
  CommentContent out;
  if (read_lone_clock(comment, out)) return out;
  std::string text;
  bool pending_space = false;
  bool commands = true;  // false once a "[%" has no "]" after it, so no later one has
  const std::size_t n = comment.size();
  std::size_t i = 0;
  while (i < n) {
    if (is_white_space(comment[i])) {
      pending_space = !text.empty();
      ++i;
      continue;
    }
    if (commands && comment[i] == '[' && i + 1 < n && comment[i + 1] == '%') {
      const std::size_t close = comment.find(']', i + 2);
      if (close != std::string_view::npos) {
        // A "[%" inside this one ends at the same "]".
        const std::string_view span = comment.substr(i, close - i);
        for (std::size_t at = 0; at != std::string_view::npos; at = span.find("[%", at + 2))
          read_command(span.substr(at + 2), out);
        pending_space = !text.empty();
        i = close + 1;
        continue;
      }
      commands = false;
    }
    // A single space between words is kept as it is, so a run spans words.
    std::size_t end = i + 1;
    while (end < n) {
      if (!ends_run(comment[end])) ++end;
      else if (comment[end] == ' ' && end + 1 < n && !ends_run(comment[end + 1])) end += 2;
      else break;
    }
    // One allocation for the whole text.
    if (text.empty()) text.reserve(n);
    if (pending_space) text += ' ';
    pending_space = false;
    text.append(comment.substr(i, end - i));
    i = end;
  }
  if (!text.empty()) out.text = std::move(text);
  return out;
}

}  // namespace qm
