#pragma once
// A UCI engine run as a child process through pipes, for checking content
// against an engine's judgement.
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace qm {

// A score from the side to move's view: centipawns, or a mate in `mate`
// moves (negative: being mated).
struct EngineScore {
  int cp = 0;
  std::optional<int> mate;
};

class UciEngine {
 public:
  // Starts the program (no shell) with one thread; throws when it does not
  // answer as a UCI engine.
  explicit UciEngine(const std::string& path);
  ~UciEngine();
  UciEngine(const UciEngine&) = delete;
  UciEngine& operator=(const UciEngine&) = delete;

  // The score of the last complete iteration of a fixed-depth search.
  EngineScore evaluate(std::string_view fen, int depth);

 private:
  void send(std::string_view line);
  std::string read_line();
  std::string wait_for(std::string_view prefix);

  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
  std::string buffer_;
};

}  // namespace qm
