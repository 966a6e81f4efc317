#pragma once
// quillmate-server as a child process for tests: started in a throw-away folder,
// watched through its stdout, and never left running (nor its PostgreSQL).
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace qm::test {

struct ExitStatus {
  int code = -1;   // exit code; -1 when a signal ended the process
  int signal = 0;  // the signal that ended it, else 0
  bool operator==(const ExitStatus&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& s);

struct LocalServer {
  std::filesystem::path data_dir = {};  // empty: a fresh cluster folder, deleted with the process
  int api_port = 0;                     // 0: any free port
  std::vector<std::string> env = {};    // NAME=value, over the test's own
  // Return as soon as this phase is announced instead of waiting for the ready line.
  std::optional<std::string> until_phase = std::nullopt;
};

struct CloudServer {
  std::string database_url;
  std::vector<std::string> env = {};  // NAME=value, over the test's own
};

class ServerProcess {
 public:
  // Returns once the server printed its ready line (or the phase asked for); throws when it
  // prints anything but phases first, exits, or is not ready in time.
  explicit ServerProcess(LocalServer options = {});
  explicit ServerProcess(CloudServer options);
  // Asks for a shutdown; kills the server, then its PostgreSQL, when that is not enough.
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::vector<std::string>& phases() const { return phases_; }
  // Local role: the cluster folder, and the postmaster serving it when the server became ready.
  const std::filesystem::path& data_dir() const { return data_dir_; }
  std::optional<pid_t> postmaster() const { return postmaster_; }

  void send_shutdown();
  void close_stdin();
  void kill(int signal);
  // None when the process still runs after `timeout`.
  std::optional<ExitStatus> wait_exit(std::chrono::milliseconds timeout);

 private:
  void start(const std::vector<std::string>& args, const std::vector<std::string>& extra_env,
             const std::optional<std::string>& until_phase = std::nullopt);
  void read_until_ready(const std::optional<std::string>& until_phase);
  void stop_for_good();

  std::optional<TempDir> own_dir_;
  std::filesystem::path data_dir_;
  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  int stdout_fd_ = -1;
  std::optional<ExitStatus> exit_;
  int port_ = 0;
  std::vector<std::string> phases_;
  std::optional<pid_t> postmaster_;
};

// The postmaster named by a cluster folder's postmaster.pid, when that file is there.
std::optional<pid_t> postmaster_pid(const std::filesystem::path& data_dir);
// Zombies count as gone: nothing is left of them but an exit status.
bool process_alive(pid_t pid);
// libpq connection string for the database of the local server running on `data_dir`.
std::string local_conninfo(const std::filesystem::path& data_dir);

}  // namespace qm::test
