#pragma once
// An engine program run as a child the server owns from the moment it starts: its own process
// group, killed when the server dies, at idle priority, its memory capped.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace qm::engines {

struct EngineProcess {
  pid_t pid = -1;
  int to_engine = -1;    // its standard input
  int from_engine = -1;  // its standard output
};

// Throws std::runtime_error when the program cannot be started. Descriptors are non-blocking.
EngineProcess spawn_engine(const std::string& path, std::uint64_t memory_limit_bytes);

// The child's end as words, e.g. "exited with code 1", "was killed by signal 11"; empty while it runs.
std::string reap_if_ended(pid_t pid);

// Kills the whole process group and waits for the child.
void kill_engine(pid_t pid);

}  // namespace qm::engines
