/*
 * Runs a private PostgreSQL cluster for the desktop server. On first start it creates the cluster
 * with initdb in a side folder and moves it into place. Each start then clears a postmaster.pid
 * left by an earlier run, starts the server with pg_ctl on the first free loopback port, and
 * creates the quillmate database when missing. A random password made at creation is stored inside
 * the cluster and put in every connection string. When this process is root, PostgreSQL's programs
 * run as another account, and the files they touch are handed to it.
 */
#include "local/cluster.hpp"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "auth/crypto.hpp"
#include "db/pg.hpp"

namespace qm::local {

namespace fs = std::filesystem;

namespace {

// A file that cannot be read gives an empty string, which start and clear_stale_lock treat as
// absent.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The stream is checked after close, so a failed flush is reported too. The mode is then set to
// owner read and write only.
void write_private_file(const fs::path& p, const std::string& content) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + p.string());
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
}

// QM_PG_BIN wins when set. Otherwise the newest of versions 17, 16 and 15 whose folder holds
// initdb is used.
std::string find_bin_dir() {
  if (const char* env = std::getenv("QM_PG_BIN"); env && *env) return env;
  for (const char* v : {"17", "16", "15"}) {
    std::string dir = std::string("/usr/lib/postgresql/") + v + "/bin";
    if (fs::exists(dir + "/initdb")) return dir;
  }
  throw std::runtime_error("PostgreSQL's programs were not found (install postgresql, or set QM_PG_BIN)");
}

// Single quotes doubled, for a quoted value in postgresql.conf.
std::string conf_quote(const std::string& s) {
  // Example: /data/it's becomes '/data/it''s'.
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

}  // namespace

// Probes each port by binding a loopback TCP socket and closing it again. From 65500, only ports
// up to 65535 are tried. A failed socket() gives 0.
int free_port_from(int port) {
  for (int p = port; p < port + 100 && p < 65536; ++p) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(p));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool free = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    if (free) return p;
  }
  return 0;
}

// Trailing slashes are stripped, since lexically_normal keeps one. This makes data_dir_ +
// ".partial" a sibling: "/x/db/" becomes "/x/db" and "/x/db.partial". A lone "/" is kept.
Cluster::Cluster(std::string data_dir, int port, std::function<void(const std::string&)> phase, StopRequest& stop)
    : data_dir_(fs::absolute(data_dir).lexically_normal().string()), port_(port), phase_(std::move(phase)), stop_(stop) {
  while (data_dir_.size() > 1 && data_dir_.back() == '/') data_dir_.pop_back();
  // Both lookups throw at construction: for a missing account when root, or for missing programs.
  as_ = postgres_account();
  bin_dir_ = find_bin_dir();
}

std::string Cluster::bin(const std::string& name) const { return bin_dir_ + "/" + name; }

// pg_ctl runs as the PostgreSQL account with its output appended to postgresql.log. No StopRequest
// is passed, so it runs to the end.
int Cluster::pg_ctl(const std::vector<std::string>& args) {
  std::vector<std::string> argv{bin("pg_ctl"), "-D", data_dir_};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_program(argv, as_, data_dir_ + "/postgresql.log");
}

// Made beside its folder and moved in once whole: a start stopped or killed half-way leaves no
// cluster that looks made, and the next start begins again from scratch.
void Cluster::init() {
  phase_("initdb");
  const std::string partial = data_dir_ + ".partial";
  std::error_code ec;
  // Clears what an interrupted earlier init left.
  fs::remove_all(partial, ec);
  fs::create_directories(partial);
  fs::permissions(partial, fs::perms::owner_all, fs::perm_options::replace);
  // When root, initdb runs as the PostgreSQL account, which must own the folder it fills.
  if (as_ && chown(partial.c_str(), as_->uid, as_->gid) != 0)
    throw std::runtime_error("cannot hand " + partial + " to the PostgreSQL user");

  password_ = auth::random_hex(24);
  // initdb reads the password from a file; keep it only as long as initdb runs.
  fs::path pwfile = fs::temp_directory_path() / ("quillmate-pw-" + auth::random_hex(8));
  // The password file is owner-only and, when root, given to the PostgreSQL account so initdb can
  // read it. It is removed whatever initdb returns.
  write_private_file(pwfile, password_ + "\n");
  if (as_ && chown(pwfile.c_str(), as_->uid, as_->gid) != 0) throw std::runtime_error("cannot prepare initdb");
  // The log lies beside the data folder, outside `partial`, so it survives the cleanup after a
  // failure.
  std::string log = fs::path(data_dir_).parent_path() / "initdb.log";
  // Creates superuser quillmate with password auth, UTF8 and no locale. The StopRequest lets a
  // stop end initdb.
  int status = run_program({bin("initdb"), "-D", partial, "-U", "quillmate", "--pwfile=" + pwfile.string(),
                            "--auth=scram-sha-256", "-E", "UTF8", "--no-locale", "--no-instructions"},
                           as_, log, &stop_);
  fs::remove(pwfile);
  // A requested stop surfaces through stop_.check() before any initdb error is reported.
  if (status != 0 || stop_.requested()) {
    fs::remove_all(partial, ec);
    stop_.check();
    throw std::runtime_error("initdb failed (exit " + std::to_string(status) + "), see " + log);
  }
  // Appended after initdb's defaults, which these settings override. The server listens on
  // loopback only and keeps its Unix socket in the data folder.
  std::ofstream conf(partial + "/postgresql.conf", std::ios::app);
  conf << "\n# Set by quillmate-server\n"
       << "listen_addresses = '127.0.0.1'\n"
       << "unix_socket_directories = " << conf_quote(data_dir_) << "\n"
       << "max_connections = 40\n"
       << "shared_buffers = 128MB\n";
  conf.close();
  if (!conf) throw std::runtime_error("cannot write " + partial + "/postgresql.conf");
  // start reads the password back from here on every later run.
  write_private_file(partial + "/quillmate-password", password_);
  // Takes the place of an empty folder; one holding anything is not ours to replace.
  fs::rename(partial, data_dir_, ec);
  if (ec) throw std::runtime_error("cannot move the new cluster into " + data_dir_ + ": " + ec.message());
}

// Reads the pid on the first line of postmaster.pid and checks /proc for a live process named
// postgres or postmaster. That one is stopped with pg_ctl, and on success the method returns at
// once. If pg_ctl fails, SIGQUIT is sent and a second allowed. A pid that is gone, reused by
// another program, or a zombie leaves only the file, which is removed. The result is true whenever
// a pid file existed.
bool Cluster::clear_stale_lock() {
  fs::path pidfile = fs::path(data_dir_) / "postmaster.pid";
  if (!fs::exists(pidfile)) return false;
  std::istringstream first(read_file(pidfile));
  long pid = 0;
  first >> pid;
  std::string proc = "/proc/" + std::to_string(pid);
  std::string comm = pid > 0 ? read_file(proc + "/comm") : "";
  // A killed postmaster may linger as a zombie until it is reaped: that one is gone already.
  std::string stat = pid > 0 ? read_file(proc + "/stat") : "";
  // In /proc/<pid>/stat the state letter follows the closing parenthesis, as in "1234 (postgres) Z
  // ...".
  bool zombie = stat.find(") Z ") != std::string::npos;
  if (!zombie && (comm.rfind("postgres", 0) == 0 || comm.rfind("postmaster", 0) == 0)) {
    // Our PostgreSQL outlived the server that started it: stop it, then start afresh.
    if (pg_ctl({"stop", "-m", "fast", "-w", "-t", "60"}) == 0) return true;
    kill(pid_t(pid), SIGQUIT);
    sleep(1);
  }
  std::error_code ec;
  fs::remove(pidfile, ec);
  return true;
}

// Steps in order: make the cluster or read its password, clear any stale lock, start the server,
// then make sure the database exists.
void Cluster::start() {
  phase_("postgres");
  if (!fs::exists(fs::path(data_dir_) / "PG_VERSION")) init();
  else password_ = read_file(fs::path(data_dir_) / "quillmate-password");
  if (password_.empty()) throw std::runtime_error("the database password file is missing from " + data_dir_);

  bool after_crash = clear_stale_lock();
  int status = 1;
  // After a crash the old server's processes may need a moment to notice and leave its shared memory.
  for (int attempt = 0; attempt < (after_crash ? 10 : 1) && status != 0; ++attempt) {
    if (attempt) sleep(1);
    // Each attempt probes again from port_ and stores the port found. Later attempts and conninfo
    // use it: with 5432 taken, 5433 is chosen.
    int port = free_port_from(port_);
    if (!port) throw std::runtime_error("no free port for PostgreSQL from " + std::to_string(port_));
    port_ = port;
    status = pg_ctl({"start", "-w", "-t", "120", "-l", data_dir_ + "/postgresql.log", "-o", "-p " + std::to_string(port_)});
  }
  if (status != 0) throw std::runtime_error("PostgreSQL did not start (pg_ctl exit " + std::to_string(status) + "), see " + data_dir_ + "/postgresql.log");
  // Set only after a successful start, so stop() does nothing otherwise.
  running_ = true;

  // Connects to the postgres maintenance database, since quillmate may not exist yet.
  db::Connection admin("host=127.0.0.1 port=" + std::to_string(port_) + " dbname=postgres user=quillmate password=" + password_);
  if (!admin.exec("SELECT 1 FROM pg_database WHERE datname = 'quillmate'").rows()) admin.exec_script("CREATE DATABASE quillmate");
}

// Stops in fast mode, waiting up to 60 seconds. pg_ctl's exit status is ignored and running_ is
// cleared anyway.
void Cluster::stop() {
  if (!running_) return;
  pg_ctl({"stop", "-m", "fast", "-w", "-t", "60"});
  running_ = false;
}

// Clients give up after 10 seconds if the server does not answer.
std::string Cluster::conninfo() const {
  return "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=quillmate user=quillmate password=" + password_ +
         " connect_timeout=10";
}

}  // namespace qm::local
