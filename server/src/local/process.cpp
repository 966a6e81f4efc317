/*
 * Runs PostgreSQL's programs as child processes. postgres_account chooses the account to drop to
 * when this process is root. run_program forks, sends the child's output to a log, switches user
 * if asked, execs the program and waits for it. While it runs, the child is registered with a
 * StopRequest so it can be killed.
 */
#include "local/process.hpp"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace qm::local {

// Not root: the programs run as this process's own user. Otherwise QM_PG_USER is used, or
// "postgres" when it is unset.
std::optional<RunAs> postgres_account() {
  if (geteuid() != 0) return std::nullopt;
  const char* name = std::getenv("QM_PG_USER");
  std::string user = name && *name ? name : "postgres";
  passwd* pw = getpwnam(user.c_str());
  if (!pw) throw std::runtime_error("PostgreSQL cannot run as root and the user '" + user + "' does not exist");
  return RunAs{pw->pw_uid, pw->pw_gid};
}

// Returns the exit code. -1 means fork failed, the child died by a signal, or waiting failed. 126
// means switching user failed and 127 means exec failed.
int run_program(const std::vector<std::string>& argv, const std::optional<RunAs>& as, const std::string& log_path,
                StopRequest* stop) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // O_CLOEXEC keeps the log from leaking into the program except through the dup2 copies on stdout
  // and stderr.
  int log_fd = open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  // The program may reopen its log itself (pg_ctl -l), so the file must be its user's.
  if (log_fd >= 0 && as && fchown(log_fd, as->uid, as->gid) != 0) {
    close(log_fd);
    log_fd = -1;
  }
  pid_t pid = fork();
  if (pid < 0) {
    if (log_fd >= 0) close(log_fd);
    return -1;
  }
  if (pid == 0) {
    int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, 0);
    // Without a usable log, output goes to /dev/null.
    int out = log_fd >= 0 ? log_fd : open("/dev/null", O_WRONLY);
    dup2(out, 1);
    dup2(out, 2);
    // Groups are cleared and the gid set before setuid, since after setuid the process may no
    // longer change them.
    if (as && (setgroups(0, nullptr) != 0 || setgid(as->gid) != 0 || setuid(as->uid) != 0)) _exit(126);
    execv(args[0], args.data());
    _exit(127);
  }
  if (log_fd >= 0) close(log_fd);
  // When the StopRequest refuses to track the child, it is killed at once.
  if (stop && !stop->track(pid)) kill(pid, SIGKILL);
  // Waits without collecting first: until then the number cannot be handed to another process.
  siginfo_t info{};
  // WNOWAIT leaves the child unreaped, so its pid cannot be reused while still tracked. It is
  // reaped only after untrack.
  while (waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  if (stop) stop->untrack(pid);
  int status = 0;
  // Reaps the child, retrying on EINTR.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qm::local
