#include "backend/leftover_postgres.hpp"

#include <signal.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

namespace qm::shell {

namespace fs = std::filesystem;

namespace {

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A stale pid file may name a process that took the number over since; a postgres process working
// in our cluster folder is the one to stop. A zombie has no working folder any more.
bool is_postgres_in(pid_t pid, const fs::path& pg_dir) {
  fs::path proc = fs::path("/proc") / std::to_string(pid);
  if (read_text(proc / "comm") != "postgres\n") return false;
  std::error_code error;
  fs::path cwd = fs::read_symlink(proc / "cwd", error);
  return !error && fs::equivalent(cwd, pg_dir, error) && !error;
}

}  // namespace

std::optional<pid_t> postmaster_pid(std::string_view file) {
  std::string_view line = file.substr(0, file.find('\n'));
  if (line.empty() || line.size() > 10) return std::nullopt;
  long long pid = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  // 0 would signal our own process group.
  if (pid == 0 || pid > std::numeric_limits<pid_t>::max()) return std::nullopt;
  return pid_t(pid);
}

void stop_leftover_postgres(const fs::path& pg_dir) {
  std::optional<pid_t> pid = postmaster_pid(read_text(pg_dir / "postmaster.pid"));
  if (!pid || !is_postgres_in(*pid, pg_dir)) return;
  kill(*pid, SIGINT);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (is_postgres_in(*pid, pg_dir)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(*pid, SIGKILL);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace qm::shell
