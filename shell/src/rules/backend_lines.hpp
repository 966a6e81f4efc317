#pragma once
// The lines the local backend prints: start-up phases, the ready line, and the splitting of its
// output into lines.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::shell {

inline constexpr int kDefaultApiPort = 3199;

// "QUILLMATE_PHASE <name>": the name, or none for any other line or an empty name.
std::optional<std::string> phase_of(std::string_view line);
// "QUILLMATE_READY <port>": the port, kDefaultApiPort when it does not read as one; none for any
// other line.
std::optional<int> ready_port(std::string_view line);

// Turns output chunks into trimmed lines of valid UTF-8. A line may arrive in pieces, so the
// unfinished tail waits for the next chunk; blank lines are dropped.
class LineBuffer {
 public:
  // A process that never prints a line feed must not grow the tail without bound.
  static constexpr std::size_t MaxTail = 64 * 1024;

  std::vector<std::string> feed(std::string_view chunk);
  // The last line when the output ended without a line feed.
  std::optional<std::string> finish();

 private:
  std::string tail_;
};

}  // namespace qm::shell
