#pragma once
// "shutdown" may come in any phase of a start: it ends the program a phase is waiting on, and the
// start looks for it between phases.
#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>

namespace qm::local {

// A start giving way to a shutdown asked for before the server was ready.
struct Stopped : std::runtime_error {
  Stopped() : std::runtime_error("stopped before the server was ready") {}
};

class StopRequest {
 public:
  // Kills the programs being waited on and wakes wait(); later calls change nothing.
  void request();
  bool requested() const;
  // Throws Stopped once requested.
  void check() const;
  void wait();

  // A program being waited on, from its start until it is known to have ended (not yet collected,
  // so the number cannot name another process meanwhile). False when the stop came first.
  bool track(pid_t pid);
  void untrack(pid_t pid);

 private:
  mutable std::mutex mutex_;
  std::condition_variable requested_changed_;
  bool requested_ = false;
  std::set<pid_t> programs_;
};

}  // namespace qm::local
