#pragma once
// The local backend: quillmate-server in its local role, started on the page's request, watched
// while it runs, and stopped with a "shutdown" line when the program ends.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "backend/child_process.hpp"

namespace qm::shell {

// Each throws std::runtime_error with the reason when it cannot resolve.
struct BackendLocations {
  std::function<std::filesystem::path()> server_program;
  std::function<std::filesystem::path()> schema;
  std::function<std::filesystem::path()> app_data_dir;
};

struct BackendStatus {
  std::string phase;  // "" until the first start
  bool first_run;     // the database cluster had never been created when the run began
};

struct EnsureResult {
  std::optional<std::string> base;  // "http://127.0.0.1:<port>"
  std::string error;                // when there is no base
};

// A backend process, from the moment it was started.
struct RunningBackend {
  std::shared_ptr<ChildProcess> child;
  std::shared_ptr<std::atomic<bool>> exited;  // set by its watcher once the process has ended
  std::filesystem::path pg_dir;               // its cluster, whose server may outlive a killed process
};

// Sends "shutdown", and kills the process group when the line cannot be written or the process is
// still there after `grace`; a database server it leaves behind is then stopped as well.
void stop_backend_child(RunningBackend& running, std::chrono::milliseconds grace);

class LocalBackend {
 public:
  // The backend gets `file_ticket_key` through its environment, where other users cannot read it.
  LocalBackend(BackendLocations locations, std::string file_ticket_key, std::function<void(const std::string& phase)> on_phase,
               std::chrono::milliseconds stop_grace = std::chrono::seconds(20));
  // Stops a running backend and waits for every watcher.
  ~LocalBackend();
  LocalBackend(const LocalBackend&) = delete;
  LocalBackend& operator=(const LocalBackend&) = delete;

  // Cheap enough for the loading screen to poll.
  BackendStatus status();
  // The base address of the running backend, starting one when there is none. Blocks until it is
  // ready or has failed; concurrent calls queue and share one process.
  EnsureResult ensure();
  // Stops the backend, ready or still starting (whose start then fails), and returns once it has
  // ended or been killed.
  void stop();
  // Hands the backend, ready or still starting, over to the exit path, which stops it on a thread
  // of its own; no backend starts after this.
  std::optional<RunningBackend> take_for_exit();

 private:
  // The port of the ready line, or why the process ended before it.
  using ReadySignal = std::variant<int, std::string>;

  struct Watcher {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> exited;
  };

  bool first_run();
  void set_phase(const std::string& phase);
  void watch(std::shared_ptr<ChildProcess> child, std::shared_ptr<std::atomic<bool>> exited, int log_fd,
             std::promise<ReadySignal> ready);
  void forget(const std::shared_ptr<ChildProcess>& child);
  std::optional<RunningBackend> take();

  const BackendLocations locations_;
  const std::string file_ticket_key_;
  const std::function<void(const std::string&)> on_phase_;
  const std::chrono::milliseconds stop_grace_;

  std::once_flag first_run_once_;
  bool first_run_ = false;

  std::mutex mutex_;
  std::string phase_;
  std::optional<std::string> base_;      // once running_ declared itself ready
  std::optional<RunningBackend> running_;
  bool closing_ = false;                 // the program is ending

  std::mutex start_mutex_;  // one start at a time; also guards watchers_
  std::vector<Watcher> watchers_;
};

}  // namespace qm::shell
