#pragma once
// A program run without a shell, in a process group of its own: we write to its standard input
// and read its standard output and standard error as one stream.
#include <sys/types.h>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::shell {

class ChildProcess {
 public:
  // argv[0] is the program's path; `env` (NAME=value) comes on top of our own environment. Throws
  // std::system_error when it cannot be started.
  explicit ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // False when the process does not take the bytes: it has closed its input, or the pipe is full.
  bool write_stdin(std::string_view bytes);
  // SIGKILL to every process of the group, unless the process has already been waited for.
  void kill_group();
  // The next piece of output, waiting for it; empty once no process holds the pipe open any more.
  std::string read_output();
  // Waits for the end of the process: "exit code 3" or "signal 9". None when its end cannot be
  // observed because something else collected it. Called once.
  std::optional<std::string> wait();

 private:
  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  int output_fd_ = -1;
  std::mutex mutex_;
  bool waited_ = false;  // from then on the pid may belong to someone else
};

}  // namespace qm::shell
