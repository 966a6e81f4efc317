#include "engines/engine_process.hpp"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace qm::engines {

namespace {

std::string end_words(int status) {
  if (WIFEXITED(status)) return "exited with code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("was killed by signal ") + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  return "ended";
}

// Between fork and exec only async-signal-safe calls: the server has other threads.
[[noreturn]] void become_engine(const char* path, int in, int out, int err_fd, pid_t parent, std::uint64_t memory_limit) {
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);  // the server died before the line above
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);  // the server blocks the signals it waits for
  for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);  // ignored ones (SIGPIPE) stay ignored across exec otherwise
  sched_param param{};
  sched_setscheduler(0, SCHED_IDLE, &param);  // analysis never slows the server's answers
  rlimit limit{memory_limit, memory_limit};
  setrlimit(RLIMIT_AS, &limit);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err_fd, 2);
  close_range(3, ~0U, 0);
  char* const argv[] = {const_cast<char*>(path), nullptr};
  char* const envp[] = {const_cast<char*>("PATH=/usr/local/bin:/usr/bin:/bin:/usr/games"), nullptr};
  execve(path, argv, envp);
  _exit(127);
}

}  // namespace

EngineProcess spawn_engine(const std::string& path, std::uint64_t memory_limit_bytes) {
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error(std::string("cannot start the engine: ") + std::strerror(errno));
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]), close(in[1]);
    throw std::runtime_error(std::string("cannot start the engine: ") + std::strerror(errno));
  }
  const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) become_engine(path.c_str(), in[0], out[1], null_fd, parent, memory_limit_bytes);
  const int fork_errno = errno;
  close(in[0]);
  close(out[1]);
  if (null_fd >= 0) close(null_fd);
  if (pid < 0) {
    close(in[1]), close(out[0]);
    throw std::runtime_error(std::string("cannot start the engine: ") + std::strerror(fork_errno));
  }
  setpgid(pid, pid);  // also from this side, so a kill of the group never misses an early child
  fcntl(in[1], F_SETFL, fcntl(in[1], F_GETFL) | O_NONBLOCK);
  fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) | O_NONBLOCK);
  return {pid, in[1], out[0]};
}

std::string reap_if_ended(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid ? end_words(status) : "";
}

void kill_engine(pid_t pid) {
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace qm::engines
