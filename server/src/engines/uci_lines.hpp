#pragma once
// The UCI lines an engine socket carries. A client may send an engine only these commands,
// checked here; of the engine's output only these kinds reach the client.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::engines {

struct UciOption {
  std::string name;
  std::string type;  // check, spin, combo, button, string
  std::string default_value;
  long long min = 0, max = 0;
  std::vector<std::string> vars;
};

// "option name Hash type spin default 16 min 1 max 33554432"; nothing for any other line.
std::optional<UciOption> parse_option_line(std::string_view line);

// Options naming files: only the server's own settings may set them.
bool path_option(const UciOption& option);
// Threads and memory are a server's to share out among its users.
bool resource_option(const UciOption& option);

// A value the option takes, as the engine should read it; nothing when it is out of range, of
// the wrong kind or holds control characters. `error` says why.
std::optional<std::string> checked_option_value(const UciOption& option, std::string_view value, std::string& error);

enum class Command { Uci, IsReady, NewGame, Stop, Quit, SetOption, Position, Go };

struct ClientLine {
  Command command = Command::Uci;
  std::string text;   // what the engine is sent
  std::string error;  // not empty when refused; the line then reaches no engine
};

// `own_machine`: the engine runs on the caller's own computer, whose threads and memory are theirs.
ClientLine check_client_line(std::string_view line, const std::vector<UciOption>& options, bool own_machine = false);

enum class OutputKind { IdName, Option, UciOk, ReadyOk, Info, BestMove, Dropped };

// What an engine's output line is; lines of other kinds, invalid UTF-8 or over the length limit
// never leave the server.
OutputKind classify_output(std::string_view line);

constexpr std::size_t OutputLineLimit = 4096;

// Splits a byte stream into lines without holding more than the limit of any one: a longer line
// is skipped to its end.
class LineSplitter {
 public:
  template <class Emit>
  void feed(std::string_view bytes, Emit&& emit) {
    for (char c : bytes) {
      if (c == '\n') {
        if (!skipping_) {
          if (!line_.empty() && line_.back() == '\r') line_.pop_back();
          emit(std::string_view(line_));
        }
        line_.clear();
        skipping_ = false;
      } else if (!skipping_) {
        if (line_.size() == OutputLineLimit) {
          skipping_ = true;
          line_.clear();
        } else {
          line_.push_back(c);
        }
      }
    }
  }

 private:
  std::string line_;
  bool skipping_ = false;
};

}  // namespace qm::engines
