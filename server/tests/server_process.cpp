/*
 * Runs the server binary as a child process for tests: it forks with pipes on the child's stdin
 * and stdout, reads stdout until a ready line gives the API port, and later stops the server and
 * any PostgreSQL it left behind. The constructors build local or cloud arguments and call start(),
 * which execs the binary and hands over to read_until_ready(). stop_for_good() runs from the
 * destructor and on a failed start; it asks for shutdown on stdin, kills after a timeout, then
 * stops the postmaster found through postmaster.pid. The free functions read postmaster.pid and
 * /proc to tell the port and whether a process lives.
 */
#include "server_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

// The parent's environment, copied into the child's below.
extern char** environ;

namespace qm::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// initdb on a busy machine takes a while; only a hung start takes this long.
constexpr auto ReadyTimeout = 180s;
constexpr auto StopTimeout = 30s;
// Where the server starts looking for a free PostgreSQL port; away from the usual 5440 of a developer's own server.
constexpr int PgPortBase = 25440;

// A file that cannot be opened reads as an empty string, which the callers treat as absent.
std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The postmaster is started as "postgres -D <folder> ...", so a reused pid will not match.
bool serves(pid_t pid, const fs::path& data_dir) {
  // /proc cmdline holds the arguments separated by NUL bytes; one must equal the folder exactly.
  std::istringstream cmdline(read_text("/proc/" + std::to_string(pid) + "/cmdline"));
  for (std::string arg; std::getline(cmdline, arg, '\0');)
    if (arg == data_dir.string()) return true;
  return false;
}

// Polls every 20 ms; false means the process was still alive at the deadline.
bool wait_gone(pid_t pid, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (process_alive(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ExitStatus& s) {
  if (s.signal) return out << "killed by signal " << s.signal;
  return out << "exit " << s.code;
}

// The first number in postmaster.pid is the postmaster's pid; a missing file or a value of zero or
// less gives nothing.
std::optional<pid_t> postmaster_pid(const fs::path& data_dir) {
  std::ifstream in(data_dir / "postmaster.pid");
  long pid = 0;
  if (!(in >> pid) || pid <= 0) return std::nullopt;
  return pid_t(pid);
}

// The state letter follows the last ')' because the command name in parentheses may hold spaces or
// parentheses. For example, "123 (postgres) S ..." gives 'S'. A zombie, a dead process or a
// missing /proc entry count as not alive.
bool process_alive(pid_t pid) {
  std::string stat = read_text("/proc/" + std::to_string(pid) + "/stat");
  size_t paren = stat.rfind(')');
  if (paren == std::string::npos || paren + 2 >= stat.size()) return false;
  char state = stat[paren + 2];
  return state != 'Z' && state != 'X';
}

// The fourth line of postmaster.pid is the port; fewer lines means no PostgreSQL has started
// there.
std::string local_conninfo(const fs::path& data_dir) {
  // postmaster.pid: pid, folder, start time, port, ...
  auto lines = lines_of(read_text(data_dir / "postmaster.pid"));
  if (lines.size() < 4) throw std::runtime_error("no running PostgreSQL in " + data_dir.string());
  return "host=127.0.0.1 port=" + lines[3] + " dbname=quillmate user=quillmate password=" +
         read_text(data_dir / "quillmate-password") + " connect_timeout=10";
}

// Without a folder, the object owns a temporary one that goes with it. The path is made absolute
// and normalised so serves() can compare it with the postmaster's argument.
ServerProcess::ServerProcess(LocalServer options) {
  if (options.data_dir.empty()) {
    own_dir_.emplace();
    options.data_dir = own_dir_->path() / "data";
  }
  data_dir_ = fs::absolute(options.data_dir).lexically_normal();
  start({"local", "--schema", QM_SCHEMA_FILE, "--data-dir", data_dir_.string(), "--api-port",
         std::to_string(options.api_port), "--pg-port", std::to_string(PgPortBase)},
        options.env, options.until_phase);
}

// API port 0 leaves the choice to the server; the ready line reports it.
ServerProcess::ServerProcess(CloudServer options) {
  own_dir_.emplace();
  options.env.push_back("QM_LOG_FILE=" + (own_dir_->path() / "quillmate-server.log").string());
  options.env.push_back("QM_BIND_ADDRESS=127.0.0.1");
  start({"cloud", "--database-url", options.database_url, "--api-port", "0", "--schema", QM_SCHEMA_FILE}, options.env);
}

ServerProcess::~ServerProcess() { stop_for_good(); }

void ServerProcess::start(const std::vector<std::string>& args, const std::vector<std::string>& extra_env,
                          const std::optional<std::string>& until_phase) {
  // A write to the stdin of a server that already died must fail, not end the test program.
  signal(SIGPIPE, SIG_IGN);

  std::vector<std::string> argv_s{QM_SERVER_BIN};
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<std::string> env_s(extra_env);
  // Extra variables come first. A parent entry is dropped when it starts with an extra's "NAME=",
  // so QM_LOG_FILE=/x replaces any inherited QM_LOG_FILE.
  for (char** e = environ; *e; ++e) {
    std::string kv(*e);
    bool overridden = false;
    for (const auto& extra : extra_env) overridden |= kv.rfind(extra.substr(0, extra.find('=') + 1), 0) == 0;
    if (!overridden) env_s.push_back(kv);
  }
  std::vector<char*> argv, envp;
  // The pointers refer into argv_s and env_s, which outlive the exec in the child.
  for (auto& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env_s) envp.push_back(e.data());
  envp.push_back(nullptr);

  // Close-on-exec, so no other child keeps this server's stdin open and hides its end.
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  pid_ = fork();
  if (pid_ == 0) {
    // dup2 leaves descriptors 0 and 1 without close-on-exec, so only they survive the exec.
    dup2(in[0], 0);
    dup2(out[1], 1);
    // An ignored SIGPIPE would be inherited across exec, so the child gets the default back.
    signal(SIGPIPE, SIG_DFL);
    execve(argv[0], argv.data(), envp.data());
    // A failed exec ends the child, which closes its stdout; read_until_ready then reports the
    // exit status.
    _exit(127);
  }
  // Saved before close() can overwrite errno.
  int fork_errno = errno;
  close(in[0]);
  close(out[1]);
  stdin_fd_ = in[1];
  stdout_fd_ = out[0];
  if (pid_ < 0) {
    close_stdin();
    close(stdout_fd_);
    stdout_fd_ = -1;
    throw std::system_error(fork_errno, std::generic_category(), "fork");
  }

  try {
    read_until_ready(until_phase);
  } catch (...) {
    // Stops the child and any PostgreSQL it started before passing the error on.
    stop_for_good();
    throw;
  }
  // Only local servers have a folder.
  if (!data_dir_.empty()) postmaster_ = postmaster_pid(data_dir_);
}

void ServerProcess::read_until_ready(const std::optional<std::string>& until_phase) {
  auto deadline = std::chrono::steady_clock::now() + ReadyTimeout;
  std::string pending;
  for (;;) {
    size_t nl;
    // Handles complete lines; a partial line waits in pending for the next read.
    while ((nl = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      if (line.rfind("QUILLMATE_PHASE ", 0) == 0) {
        // Phase names are recorded, and a start asked to stop at a phase returns there without a
        // port.
        phases_.push_back(line.substr(16));
        if (phases_.back() == until_phase) return;
      } else if (line.rfind("QUILLMATE_READY ", 0) == 0) {
        // The text after the 16-character prefix is the API port.
        port_ = std::stoi(line.substr(16));
        return;
      } else {
        throw std::runtime_error("unexpected line on the server's stdout: " + line);
      }
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= 0ms) throw std::runtime_error("the server was not ready in time");
    pollfd p{stdout_fd_, POLLIN, 0};
    int r = poll(&p, 1, int(left.count()));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) throw std::system_error(errno, std::generic_category(), "poll");
    if (r == 0) continue;
    char buf[4096];
    ssize_t n = read(stdout_fd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // End of file or a read error before readiness; the exit status, if it comes in time, goes
    // into the message.
    if (n <= 0) {
      std::ostringstream why;
      why << "the server closed its stdout before it was ready";
      if (auto status = wait_exit(StopTimeout)) why << " (" << *status << ")";
      throw std::runtime_error(why.str());
    }
    pending.append(buf, size_t(n));
  }
}

void ServerProcess::send_shutdown() {
  if (stdin_fd_ < 0) return;
  static const char line[] = "shutdown\n";
  // Short enough for a pipe to take in one write; failing means the server is gone, which callers see on exit.
  [[maybe_unused]] ssize_t n = write(stdin_fd_, line, sizeof line - 1);
}

void ServerProcess::close_stdin() {
  if (stdin_fd_ < 0) return;
  close(stdin_fd_);
  stdin_fd_ = -1;
}

void ServerProcess::kill(int signal) {
  // No signal once an exit is recorded, so a pid reused after reaping is left alone.
  if (pid_ > 0 && !exit_) ::kill(pid_, signal);
}

std::optional<ExitStatus> ServerProcess::wait_exit(std::chrono::milliseconds timeout) {
  // Returns the recorded status without waiting again.
  if (exit_ || pid_ <= 0) return exit_;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      // A signal death stores code -1 and the signal number.
      exit_ = WIFSIGNALED(status) ? ExitStatus{-1, WTERMSIG(status)} : ExitStatus{WEXITSTATUS(status), 0};
      return exit_;
    }
    if (r < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(10ms);
  }
}

// Asks for shutdown first, and only kills with SIGKILL if the server is still running after
// StopTimeout.
void ServerProcess::stop_for_good() {
  if (pid_ > 0 && !exit_) {
    send_shutdown();
    if (!wait_exit(StopTimeout)) {
      kill(SIGKILL);
      wait_exit(StopTimeout);
    }
  }
  // A server that was killed leaves its PostgreSQL running: stop it the way "pg_ctl stop -m immediate" does.
  // One that never became ready is only known by the folder.
  auto postmaster = postmaster_ || data_dir_.empty() ? postmaster_ : postmaster_pid(data_dir_);
  // serves() rules out a reused pid that is no longer this folder's postmaster. SIGQUIT is
  // PostgreSQL's immediate shutdown, followed by SIGKILL if the postmaster is still alive at the
  // timeout.
  if (postmaster && process_alive(*postmaster) && serves(*postmaster, data_dir_)) {
    ::kill(*postmaster, SIGQUIT);
    if (!wait_gone(*postmaster, StopTimeout)) ::kill(*postmaster, SIGKILL);
  }
  close_stdin();
  if (stdout_fd_ >= 0) close(stdout_fd_);
  stdout_fd_ = -1;
}

}  // namespace qm::test
