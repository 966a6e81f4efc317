/*
 * Checks every line a client sends to an engine and sorts every line an engine sends back.
 * check_client_line splits a line into space-separated words, accepts a fixed set of commands and
 * rebuilds each accepted one as new text, so the engine is sent that text and not the client's
 * bytes. setoption is matched against the options the engine announced, position is replayed move
 * by move on a board, and go takes one bounded limit. parse_option_line reads the engine's option
 * announcements, and checked_option_value serves both socket lines and stored settings.
 */
#include "engines/uci_lines.hpp"

#include <algorithm>
#include <charconv>

#include "chess/movegen.hpp"
#include "chess/position.hpp"
#include "chess/uci.hpp"
#include "http/text.hpp"

namespace qm::engines {

namespace {

// Splits on spaces only; a run of spaces gives no empty words.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Joins words from up to but not including to with single spaces, so "a  b" comes back as "a b";
// from equal to to gives an empty string.
std::string join(const std::vector<std::string_view>& w, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) {
    if (!out.empty()) out += ' ';
    out += w[i];
  }
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The whole text must be a decimal number: "12x" and "" give nothing, and a value past the range
// of long long fails instead of wrapping.
std::optional<long long> number(std::string_view s) {
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Bytes below 0x20 and DEL count as control; bytes of 0x80 and up are left to the UTF-8 check.
bool has_control(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

ClientLine refused(Command command, std::string why) { return {command, "", std::move(why)}; }

// The name runs from the third word to "value", so names with spaces work; matching ignores case,
// and the line sent uses the engine's spelling. With an option announced as Move Overhead,
// "setoption name move overhead value 30" goes out as "setoption name Move Overhead value 30".
ClientLine check_setoption(const std::vector<std::string_view>& w, const std::vector<UciOption>& options, bool own_machine) {
  if (w.size() < 3 || w[1] != "name") return refused(Command::SetOption, "setoption needs a name");
  const auto value_at = std::find(w.begin() + 2, w.end(), "value");
  const std::string name = join(w, 2, size_t(value_at - w.begin()));
  const auto option = std::find_if(options.begin(), options.end(), [&](const UciOption& o) { return lower(o.name) == lower(name); });
  if (option == options.end()) return refused(Command::SetOption, "unknown option " + name);
  // Path options are never set from here, and Threads and Hash only when the engine runs on the
  // caller's own machine.
  if (path_option(*option) || (resource_option(*option) && !own_machine))
    return refused(Command::SetOption, "option " + option->name + " is set by the server");
  if (option->type == "button") {
    if (value_at != w.end()) return refused(Command::SetOption, "option " + option->name + " takes no value");
    return {Command::SetOption, "setoption name " + option->name, ""};
  }
  if (value_at == w.end()) return refused(Command::SetOption, "option " + option->name + " needs a value");
  std::string error;
  const auto value = checked_option_value(*option, join(w, size_t(value_at - w.begin()) + 1, w.size()), error);
  if (!value) return refused(Command::SetOption, error);
  return {Command::SetOption, "setoption name " + option->name + " value " + *value, ""};
}

// The longest game anyone plays is far shorter; longer lists only cost the engine time.
constexpr size_t MaxPositionMoves = 1200;

// The FEN runs to the word "moves" and is sent as the parsed position prints it. Each move is
// parsed against the current board and played, so one illegal move refuses the whole line.
ClientLine check_position(const std::vector<std::string_view>& w) {
  size_t i = 1;
  std::optional<Position> pos;
  std::string text = "position ";
  if (w.size() > 1 && w[1] == "startpos") {
    pos = Position::start();
    text += "startpos";
    i = 2;
  } else if (w.size() > 1 && w[1] == "fen") {
    size_t end = 2;
    while (end < w.size() && w[end] != "moves") ++end;
    const std::string fen = join(w, 2, end);
    std::string error;
    pos = Position::from_fen(fen, &error);
    if (!pos) return refused(Command::Position, "bad fen: " + error);
    text += "fen " + pos->fen();
    i = end;
  } else {
    return refused(Command::Position, "position needs startpos or fen");
  }
  if (i == w.size()) return {Command::Position, text, ""};
  if (w[i] != "moves") return refused(Command::Position, "position has words after the position");
  if (w.size() - i - 1 > MaxPositionMoves) return refused(Command::Position, "too many moves");
  text += " moves";
  // Sized once before the loop, so the state handed to do_move for each move stays at the same
  // address while later moves are played.
  std::vector<StateInfo> states(w.size() - i - 1);
  for (size_t k = i + 1; k < w.size(); ++k) {
    const auto move = parse_uci(*pos, w[k]);
    if (!move) return refused(Command::Position, "illegal move " + std::string(w[k]));
    pos->do_move(*move, states[k - i - 1]);
    text += ' ';
    text += move_to_uci(*move);
  }
  return {Command::Position, text, ""};
}

struct GoBound {
  std::string_view word;
  long long max;
};
// One bounded limit per search: each stays well within what any engine takes.
constexpr GoBound GoBounds[] = {{"depth", 245}, {"movetime", 24LL * 3600 * 1000}, {"nodes", 1'000'000'000'000LL}};

// Takes exactly "go infinite" or "go" with one limit, three words in all, so "go depth 20 nodes 5"
// is refused. The number is printed from its parsed value, so "go depth 020" goes out as "go depth
// 20".
ClientLine check_go(const std::vector<std::string_view>& w) {
  if (w.size() == 2 && w[1] == "infinite") return {Command::Go, "go infinite", ""};
  if (w.size() == 3)
    for (const GoBound& b : GoBounds)
      if (w[1] == b.word) {
        const auto n = number(w[2]);
        if (!n || *n < 1 || *n > b.max) return refused(Command::Go, std::string(b.word) + " out of range");
        return {Command::Go, "go " + std::string(b.word) + " " + std::to_string(*n), ""};
      }
  return refused(Command::Go, "go takes infinite, depth, movetime or nodes");
}

}  // namespace

// Needs at least "option name X type T"; the name is every word between "name" and the first
// "type", so "option name Skill Level type spin" names Skill Level.
std::optional<UciOption> parse_option_line(std::string_view line) {
  const auto w = words(line);
  if (w.size() < 5 || w[0] != "option" || w[1] != "name") return std::nullopt;
  const auto type_at = std::find(w.begin() + 2, w.end(), "type");
  if (type_at == w.end() || type_at + 1 == w.end()) return std::nullopt;
  UciOption o;
  o.name = join(w, 2, size_t(type_at - w.begin()));
  o.type = std::string(*(type_at + 1));
  if (o.name.empty()) return std::nullopt;
  // The rest is keyword-value pairs; a value may hold spaces (a default path), running to the next keyword.
  size_t i = size_t(type_at - w.begin()) + 2;
  while (i < w.size()) {
    const std::string_view key = w[i];
    size_t j = i + 1;
    while (j < w.size() && w[j] != "default" && w[j] != "min" && w[j] != "max" && w[j] != "var") ++j;
    std::string value = join(w, i + 1, j);
    // Text that does not parse as a number leaves min or max at 0, and an empty default announced
    // as <empty> is stored as an empty string.
    if (key == "default") o.default_value = value == "<empty>" ? "" : value;
    else if (key == "min") o.min = number(value).value_or(0);
    else if (key == "max") o.max = number(value).value_or(0);
    else if (key == "var") o.vars.push_back(value);
    i = j;
  }
  return o;
}

// Matched on the name alone, ignoring case and type.
bool resource_option(const UciOption& option) {
  const std::string name = lower(option.name);
  return name == "threads" || name == "hash";
}

// Only string options count, and a word anywhere in the lowercased name matches, so SyzygyPath and
// EvalFile are path options while a spin named Log Level is not.
bool path_option(const UciOption& option) {
  const std::string name = lower(option.name);
  if (option.type != "string") return false;
  for (const char* word : {"file", "path", "folder", "dir", "log", "book", "weights", "syzygy", "nnue"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}

// Returns the text the engine is sent: a check lowercased, a spin reprinted in decimal, a combo in
// the engine's own spelling. Each refusal sets error through the comma expression and then returns
// nothing.
std::optional<std::string> checked_option_value(const UciOption& option, std::string_view value, std::string& error) {
  if (has_control(value) || !http::is_valid_utf8(value)) return error = "option " + option.name + " holds control characters", std::nullopt;
  if (option.type == "check") {
    const std::string v = lower(value);
    if (v != "true" && v != "false") return error = "option " + option.name + " is true or false", std::nullopt;
    return v;
  }
  if (option.type == "spin") {
    const auto n = number(value);
    if (!n || *n < option.min || *n > option.max)
      return error = "option " + option.name + " is a number from " + std::to_string(option.min) + " to " + std::to_string(option.max), std::nullopt;
    return std::to_string(*n);
  }
  if (option.type == "combo") {
    const auto var = std::find_if(option.vars.begin(), option.vars.end(), [&](const std::string& v) { return lower(v) == lower(value); });
    if (var == option.vars.end()) return error = "option " + option.name + " has no choice " + std::string(value), std::nullopt;
    return *var;
  }
  if (option.type == "string") {
    // String values are capped at 256 bytes and may hold no slash or backslash, so none can point
    // at a file.
    if (value.size() > 256) return error = "option " + option.name + " is too long", std::nullopt;
    if (value.find('/') != std::string_view::npos || value.find('\\') != std::string_view::npos)
      return error = "option " + option.name + " may not name a path", std::nullopt;
    return std::string(value);
  }
  // Buttons and any unknown type take no value here.
  return error = "option " + option.name + " takes no value", std::nullopt;
}

ClientLine check_client_line(std::string_view line, const std::vector<UciOption>& options, bool own_machine) {
  // Control characters are refused before splitting, so a line holding a newline cannot smuggle in
  // a second command.
  if (has_control(line) || !http::is_valid_utf8(line)) return refused(Command::Uci, "a line holds one command and no control characters");
  const auto w = words(line);
  if (w.empty()) return refused(Command::Uci, "empty line");
  const std::string_view head = w[0];
  // Bare commands must stand alone: "stop now" falls through to unknown command.
  if (w.size() == 1) {
    if (head == "uci") return {Command::Uci, "uci", ""};
    if (head == "isready") return {Command::IsReady, "isready", ""};
    if (head == "ucinewgame") return {Command::NewGame, "ucinewgame", ""};
    if (head == "stop") return {Command::Stop, "stop", ""};
    if (head == "quit") return {Command::Quit, "quit", ""};
  }
  if (head == "setoption") return check_setoption(w, options, own_machine);
  if (head == "position") return check_position(w);
  if (head == "go") return check_go(w);
  return refused(Command::Uci, "unknown command " + std::string(head));
}

OutputKind classify_output(std::string_view line) {
  // Anything not matched below is Dropped, including "id author" lines and "uciok" followed by
  // more text.
  if (line.size() > OutputLineLimit || has_control(line) || !http::is_valid_utf8(line)) return OutputKind::Dropped;
  if (line.starts_with("info ")) return OutputKind::Info;
  if (line.starts_with("bestmove ")) return OutputKind::BestMove;
  if (line == "readyok") return OutputKind::ReadyOk;
  if (line == "uciok") return OutputKind::UciOk;
  if (line.starts_with("id name ")) return OutputKind::IdName;
  if (line.starts_with("option name ")) return OutputKind::Option;
  return OutputKind::Dropped;
}

}  // namespace qm::engines
