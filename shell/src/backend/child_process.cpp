#include "backend/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

extern char** environ;

namespace qm::shell {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  // A process that stopped reading must come back as a failed write, not as a signal that ends us.
  // The child gets the default back below, so this stays ours.
  signal(SIGPIPE, SIG_IGN);

  int input[2] = {-1, -1};
  int output[2] = {-1, -1};
  auto close_all = [&] {
    for (int fd : {input[0], input[1], output[0], output[1]})
      if (fd >= 0) close(fd);
  };
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
    int error = errno;
    close_all();
    throw std::system_error(error, std::generic_category(), "pipe");
  }
  // A process that never reads must not hold up whoever asks it to stop.
  fcntl(input[1], F_SETFL, O_NONBLOCK);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_adddup2(&actions, output[1], 2);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> variables;
  for (const std::string& v : env) variables.push_back(const_cast<char*>(v.c_str()));
  for (char** v = environ; *v; ++v) {
    // NAME= of our own variable: dropped when `env` sets the same name.
    std::string_view own(*v, std::strcspn(*v, "=") + 1);
    if (std::none_of(env.begin(), env.end(), [own](const std::string& e) { return e.starts_with(own); })) variables.push_back(*v);
  }
  variables.push_back(nullptr);
  int error = posix_spawn(&pid_, args[0], &actions, &attributes, args.data(), variables.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    close_all();
    throw std::system_error(error, std::generic_category(), argv[0]);
  }
  close(input[0]);
  close(output[1]);
  stdin_fd_ = input[1];
  output_fd_ = output[0];
}

ChildProcess::~ChildProcess() {
  close(stdin_fd_);
  close(output_fd_);
}

bool ChildProcess::write_stdin(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(stdin_fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(std::size_t(n));
  }
  return true;
}

void ChildProcess::kill_group() {
  std::lock_guard lock(mutex_);
  if (!waited_) killpg(pid_, SIGKILL);
}

std::string ChildProcess::read_output() {
  char buffer[16384];
  for (;;) {
    ssize_t n = read(output_fd_, buffer, sizeof buffer);
    if (n >= 0) return std::string(buffer, std::size_t(n));
    if (errno != EINTR) return {};
  }
}

std::optional<std::string> ChildProcess::wait() {
  // Waits without collecting first, so that kill_group learns the pid is going away before it
  // can be handed to another process.
  siginfo_t info{};
  int result;
  while ((result = waitid(P_PID, id_t(pid_), &info, WEXITED | WNOWAIT)) != 0 && errno == EINTR) {
  }
  {
    std::lock_guard lock(mutex_);
    waited_ = true;
  }
  if (result != 0) return std::nullopt;
  while (waitid(P_PID, id_t(pid_), &info, WEXITED) != 0 && errno == EINTR) {
  }
  if (info.si_code == CLD_EXITED) return "exit code " + std::to_string(info.si_status);
  return "signal " + std::to_string(info.si_status);
}

}  // namespace qm::shell
