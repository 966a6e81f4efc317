#include "backend/local_backend.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include "backend/leftover_postgres.hpp"
#include "files/file_ticket.hpp"
#include "rules/backend_lines.hpp"

namespace qm::shell {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* ApiPort = "3199";
constexpr const char* PgPort = "5440";

// The log only helps a person reading it later, so a write that fails is dropped.
void append(int fd, std::string_view bytes) {
  if (fd < 0) return;
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;
    bytes.remove_prefix(std::size_t(n));
  }
}

EnsureResult failure(const char* prefix, const std::exception& e) {
  return {std::nullopt, prefix + std::string(e.what())};
}

}  // namespace

void stop_backend_child(RunningBackend& running, std::chrono::milliseconds grace) {
  if (running.child->write_stdin("shutdown\n")) {
    auto deadline = std::chrono::steady_clock::now() + grace;
    for (;;) {
      if (running.exited->load()) return;
      if (std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(100ms);
    }
  }
  running.child->kill_group();
  stop_leftover_postgres(running.pg_dir);
}

LocalBackend::LocalBackend(BackendLocations locations, std::string file_ticket_key,
                           std::function<void(const std::string&)> on_phase, std::chrono::milliseconds stop_grace)
    : locations_(std::move(locations)),
      file_ticket_key_(std::move(file_ticket_key)),
      on_phase_(std::move(on_phase)),
      stop_grace_(stop_grace) {}

LocalBackend::~LocalBackend() {
  if (std::optional<RunningBackend> running = take_for_exit()) stop_backend_child(*running, stop_grace_);
  // A start under way has now failed or will refuse; its watchers are the last users of this.
  std::lock_guard start(start_mutex_);
  for (Watcher& w : watchers_) w.thread.join();
}

BackendStatus LocalBackend::status() {
  bool first = first_run();
  std::lock_guard lock(mutex_);
  return {phase_, first};
}

EnsureResult LocalBackend::ensure() {
  std::lock_guard start(start_mutex_);
  {
    std::lock_guard lock(mutex_);
    if (base_) return {base_, ""};
  }
  fs::path program, schema, app_dir;
  try {
    program = locations_.server_program();
  } catch (const std::exception& e) {
    return failure("no trobo el launcher: ", e);
  }
  try {
    schema = locations_.schema();
  } catch (const std::exception& e) {
    return failure("no trobo l'esquema: ", e);
  }
  try {
    app_dir = locations_.app_data_dir();
  } catch (const std::exception& e) {
    return failure("no trobo app_data_dir: ", e);
  }
  fs::path pg_dir = app_dir / "pg";
  first_run();
  set_phase("starting");

  std::error_code ignored;  // the server reports a folder it cannot use itself
  fs::create_directories(app_dir, ignored);
  int log_fd = open((app_dir / "local-backend.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
  std::shared_ptr<ChildProcess> child;
  auto exited = std::make_shared<std::atomic<bool>>(false);
  {
    // Recorded as it starts, so that the exit path finds it even in the middle of a first set-up.
    std::unique_lock lock(mutex_);
    if (closing_) {
      lock.unlock();
      if (log_fd >= 0) close(log_fd);
      set_phase("failed");
      return {std::nullopt, "el programa s'està tancant"};
    }
    try {
      child = std::make_shared<ChildProcess>(std::vector<std::string>{program.string(), "local", "--schema",
                                                                      schema.string(), "--data-dir", pg_dir.string(),
                                                                      "--api-port", ApiPort, "--pg-port", PgPort},
                                           std::vector<std::string>{std::string(FileTicketKeyVariable) + "=" + file_ticket_key_});
    } catch (const std::exception& e) {
      if (log_fd >= 0) close(log_fd);
      return failure("no puc arrencar el sidecar: ", e);
    }
    running_ = RunningBackend{child, exited, pg_dir};
  }

  std::promise<ReadySignal> ready;
  std::future<ReadySignal> signal = ready.get_future();
  // A watcher whose process has ended has only a few lines left to run.
  std::erase_if(watchers_, [](Watcher& w) {
    bool done = w.exited->load();
    if (done) w.thread.join();
    return done;
  });
  watchers_.push_back({std::thread(&LocalBackend::watch, this, child, exited, log_fd, std::move(ready)), exited});

  ReadySignal message;
  try {
    message = signal.get();
  } catch (const std::future_error&) {
    set_phase("failed");
    return {std::nullopt, "el backend local no ha senyalitzat estar llest"};
  }
  if (auto* error = std::get_if<std::string>(&message)) {
    set_phase("failed");
    return {std::nullopt, *error};
  }
  std::string base = "http://127.0.0.1:" + std::to_string(std::get<int>(message));
  bool recorded = false;
  {
    std::lock_guard lock(mutex_);
    // Still ours unless stop or the exit path took it meanwhile, or it ended again already.
    recorded = running_ && running_->child == child && !exited->load();
    if (recorded) base_ = base;
  }
  if (!recorded) {
    set_phase("failed");
    return {std::nullopt, "el backend local s'ha aturat abans d'estar llest"};
  }
  set_phase("ready");
  return {base, ""};
}

void LocalBackend::stop() {
  if (std::optional<RunningBackend> running = take()) stop_backend_child(*running, stop_grace_);
}

std::optional<RunningBackend> LocalBackend::take_for_exit() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  return take();
}

std::optional<RunningBackend> LocalBackend::take() {
  std::lock_guard lock(mutex_);
  base_.reset();
  return std::exchange(running_, std::nullopt);
}

bool LocalBackend::first_run() {
  std::call_once(first_run_once_, [this] {
    try {
      std::error_code error;
      first_run_ = !fs::exists(locations_.app_data_dir() / "pg" / "PG_VERSION", error);
    } catch (const std::exception&) {
      first_run_ = false;
    }
  });
  return first_run_;
}

void LocalBackend::set_phase(const std::string& phase) {
  {
    std::lock_guard lock(mutex_);
    phase_ = phase;
  }
  on_phase_(phase);
}

void LocalBackend::watch(std::shared_ptr<ChildProcess> child, std::shared_ptr<std::atomic<bool>> exited, int log_fd,
                         std::promise<ReadySignal> ready_signal) {
  LineBuffer buffer;
  bool ready = false;
  // Phase lines first, so that those sharing a chunk with the ready line are not lost.
  auto examine = [&](const std::vector<std::string>& lines) {
    if (ready) return;
    for (const std::string& line : lines)
      if (auto phase = phase_of(line)) set_phase(*phase);
    for (const std::string& line : lines)
      if (auto port = ready_port(line)) {
        ready = true;
        ready_signal.set_value(*port);
        return;
      }
  };
  for (std::string chunk; !(chunk = child->read_output()).empty();) {
    append(log_fd, chunk);
    examine(buffer.feed(chunk));
  }
  if (auto last = buffer.finish()) examine({*last});

  std::optional<std::string> status = child->wait();
  exited->store(true);
  // The record goes before the log line, so whoever reads the line finds the address gone.
  forget(child);
  if (status) append(log_fd, "\n[quillmate] el backend local ha acabat: " + *status + "\n");
  if (log_fd >= 0) close(log_fd);
  // An end nobody could observe sends nothing: the waiting start sees the promise dropped.
  if (!ready && status) ready_signal.set_value("el backend local ha acabat: " + *status);
}

void LocalBackend::forget(const std::shared_ptr<ChildProcess>& child) {
  std::lock_guard lock(mutex_);
  // stop or the exit path may have taken it out already, and a newer process may be recorded.
  if (running_ && running_->child == child) {
    running_.reset();
    base_.reset();
  }
}

}  // namespace qm::shell
