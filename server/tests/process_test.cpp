// The server as the desktop and the cloud run it: the real binary, real PostgreSQL.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <thread>
#include <map>
#include <memory>
#include <tuple>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <gtest/gtest.h>

#include "db/pg.hpp"
#include "http_client.hpp"
#include "server_process.hpp"
#include "test_cluster.hpp"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Phases = std::vector<std::string>;
using namespace std::chrono_literals;

// Generous: only a hung server takes this long to stop.
constexpr auto StopTimeout = 30s;
// Runs the real server binary through ServerProcess and checks the startup phases it reports, its
// health answer, its shutdown by several routes, its recovery after crashes, its fallback to
// another port, its error answers, its refusal of foreign callers and its cloud start. Most tests
// reuse one cluster folder through warm_folder. The RequestErrors tests share one server, so each
// case also checks that the server is still healthy afterwards.
const ExitStatus CleanExit{0, 0};
// A start on an existing cluster: no initdb phase.
const Phases WarmStart{"postgres", "schema", "server"};

// One cluster folder, made on first use, for every test that does not need a first run: saves an initdb each.
const fs::path& warm_folder() {
  static TempDir dir;
  // Starts and stops one server, so that the folder holds a cluster. The TempDir is declared
  // first, so it is made before the folder and kept until the program exits.
  static const fs::path data = [] {
    fs::path d = dir.path() / "data";
    ServerProcess first(LocalServer{d});
    return d;
  }();
  return data;
}

void expect_healthy(int port) {
  HttpResponse r = HttpClient(port).request("GET", "/api/health");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.json(), Json({{"ok", true}}));
}

TEST(ServerStart, FirstRunMakesTheClusterAndARestartKeepsItsData) {
  TempDir dir;
  fs::path data = dir.path() / "data";
  {
    ServerProcess server(LocalServer{data});
    // A first run adds the initdb phase.
    EXPECT_EQ(server.phases(), (Phases{"postgres", "initdb", "schema", "server"}));
    expect_healthy(server.port());
    // Stores a row that must still be there after the restart.
    HttpResponse r = HttpClient(server.port()).request("POST", "/client-errors", R"({"message": "before the restart"})");
    EXPECT_EQ(r.status, 204);
  }
  ServerProcess again(LocalServer{data});
  EXPECT_EQ(again.phases(), WarmStart);
  // Reads the row straight from the database while the second server is running.
  db::Connection c(local_conninfo(data));
  EXPECT_EQ(c.exec("SELECT count(*) FROM client_errors WHERE message = 'before the restart'").int64(0, 0), 1);
}

// Stands in for initdb: half-makes a cluster in the folder it is given, says its pid through the pipe
// bin/initdb.pid, then takes longer than anyone waits.
fs::path fake_initdb_folder(const fs::path& root) {
  fs::path bin = root / "bin";
  fs::create_directories(bin);
  const fs::path pipe = bin / "initdb.pid";
  // The chmod sets the mode in full even where the umask would strip bits from mkfifo's mode.
  if (mkfifo(pipe.c_str(), 0666) != 0 || chmod(pipe.c_str(), 0666) != 0) throw std::runtime_error("cannot make " + pipe.string());
  // Writes PG_VERSION into the folder passed as the script's second argument, and sends its pid
  // through the pipe. `exec` keeps that pid for the sleeping process, so killing the pid kills the
  // sleep.
  std::ofstream(bin / "initdb") << "#!/bin/sh\necho 16 > \"$2/PG_VERSION\"\necho $$ > \"" << pipe.string() << "\"\nexec sleep 120\n";
  fs::permissions(bin / "initdb", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
  return bin;
}

// The pid a process writes into the pipe, once it has; nothing when none comes in time.
std::optional<pid_t> pid_from_pipe(const fs::path& pipe, std::chrono::milliseconds timeout) {
  // Opened without waiting for a writer; the read end reports nothing until one has written or gone.
  const int fd = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  pollfd p{fd, POLLIN, 0};
  std::string text;
  char buf[32];
  // Each poll may wait the full timeout; a zero return means the time ran out and ends the loop.
  while (poll(&p, 1, int(timeout.count())) > 0) {
    const ssize_t n = read(fd, buf, sizeof buf);
    // Zero means the writer closed without sending more.
    if (n <= 0) break;
    text.append(buf, std::size_t(n));
    if (text.ends_with('\n')) break;
  }
  close(fd);
  // Text that does not start with a positive number yields no pid.
  const long pid = std::atol(text.c_str());
  return pid > 0 ? std::optional<pid_t>(pid_t(pid)) : std::nullopt;
}

TEST(ServerStart, ShutdownDuringInitdbStopsItAndLeavesNoClusterBehind) {
  TempDir dir;
  fs::path data = dir.path() / "data";
  fs::path partial = dir.path() / "data.partial";
  {
    // The server looks for its PostgreSQL programs in the fake folder, so its initdb is the script
    // above.
    ServerProcess server(LocalServer{.data_dir = data, .env = {"QM_PG_BIN=" + fake_initdb_folder(dir.path()).string()}, .until_phase = "initdb"});
    const std::optional<pid_t> initdb = pid_from_pipe(dir.path() / "bin" / "initdb.pid", StopTimeout);
    ASSERT_TRUE(initdb) << "the fake initdb never ran";
    server.send_shutdown();
    EXPECT_EQ(server.wait_exit(StopTimeout), CleanExit);
    // Shutting down must also kill the initdb the server started.
    EXPECT_FALSE(process_alive(*initdb));
  }
  EXPECT_FALSE(fs::exists(data));
  // Neither the cluster folder nor its partial twin may survive the interrupted first run.
  EXPECT_FALSE(fs::exists(partial));
  // The next start makes the cluster from scratch, with the real initdb.
  ServerProcess next(LocalServer{data});
  EXPECT_EQ(next.phases(), (Phases{"postgres", "initdb", "schema", "server"}));
  expect_healthy(next.port());
}

struct StopCase {
  const char* name;
  std::function<void(ServerProcess&)> stop;
};

class ServerStop : public testing::TestWithParam<StopCase> {};

TEST_P(ServerStop, ExitsCleanlyAndTakesPostgresDown) {
  ServerProcess server(LocalServer{warm_folder()});
  // A running postmaster is needed to check below that it was stopped.
  ASSERT_TRUE(server.postmaster());
  GetParam().stop(server);
  EXPECT_EQ(server.wait_exit(StopTimeout), CleanExit);
  EXPECT_FALSE(process_alive(*server.postmaster()));
  // The shared folder must hold no stale postmaster.pid, or later starts on it would have to
  // recover first.
  EXPECT_FALSE(fs::exists(warm_folder() / "postmaster.pid"));
}

INSTANTIATE_TEST_SUITE_P(Ways, ServerStop,
                         testing::Values(StopCase{"ShutdownLine", [](ServerProcess& s) { s.send_shutdown(); }},
                                         StopCase{"EndOfStdin", [](ServerProcess& s) { s.close_stdin(); }},
                                         StopCase{"Sigterm", [](ServerProcess& s) { s.kill(SIGTERM); }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CrashCase {
  const char* name;
  bool postmaster_dies_too;  // a power cut rather than a crash of the server alone
};

class ServerCrash : public testing::TestWithParam<CrashCase> {};

TEST_P(ServerCrash, NextStartRecoversTheCluster) {
  pid_t old_postmaster;
  {
    ServerProcess crashed(LocalServer{warm_folder()});
    ASSERT_TRUE(crashed.postmaster());
    old_postmaster = *crashed.postmaster();
    crashed.kill(SIGKILL);
    // A death by signal is reported as -1 together with the signal.
    ASSERT_EQ(crashed.wait_exit(StopTimeout), (ExitStatus{-1, SIGKILL}));
    // Killing the server alone leaves PostgreSQL running; the next start must deal with it.
    ASSERT_TRUE(process_alive(old_postmaster));
    if (GetParam().postmaster_dies_too) ::kill(old_postmaster, SIGKILL);

    ServerProcess next(LocalServer{warm_folder()});
    EXPECT_EQ(next.phases(), WarmStart);
    expect_healthy(next.port());
    // The new start runs its own postmaster, not the old one.
    EXPECT_NE(next.postmaster(), old_postmaster);
    EXPECT_FALSE(process_alive(old_postmaster));
  }
  // Both servers gone, cleanly: nothing may be left to recover from.
  EXPECT_FALSE(fs::exists(warm_folder() / "postmaster.pid"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ServerCrash,
                         testing::Values(CrashCase{"ServerKilled", false}, CrashCase{"ServerAndPostgresKilled", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ServerStart, TakesAnotherPortWhenItsOwnIsBusy) {
  boost::asio::io_context io;
  // Port 0 lets the system pick a free port; the acceptor holds it for as long as the server
  // starts and answers.
  boost::asio::ip::tcp::acceptor busy(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
  int taken = busy.local_endpoint().port();

  ServerProcess server(LocalServer{warm_folder(), taken});
  EXPECT_NE(server.port(), taken);
  expect_healthy(server.port());
}

// One server for all of them: a bad request must leave it healthy for the next.
class RequestErrors : public testing::Test {
 protected:
  // One server for the whole suite; SetUp stops each test if it did not start.
  static void SetUpTestSuite() { server_ = std::make_unique<ServerProcess>(LocalServer{warm_folder()}); }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override { ASSERT_TRUE(server_) << "the shared server did not start"; }

  static HttpResponse request(const std::string& method, const std::string& target, const std::string& body = "") {
    return HttpClient(server_->port()).request(method, target, body);
  }
  static inline std::unique_ptr<ServerProcess> server_;
};

// 1 MiB, or 1048576 bytes.
constexpr size_t BodyLimit = 1 << 20;

// A JSON body of exactly `size` bytes.
std::string client_error_of_size(size_t size) {
  const std::string head = R"({"message": ")", tail = R"("})";
  // The head is 13 bytes and the tail 2, so a size of 20 gives five 'x'; sizes below 15 do not
  // fit.
  return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

TEST_F(RequestErrors, AreAnsweredWithStatusAndCodeInJson) {
  struct Case {
    const char* what;
    std::string method, target, body;
    int status;
    std::string code;
  };
  const Case cases[] = {
      {"broken JSON", "POST", "/client-errors", R"({"message": )", 400, "bad_json"},
      {"JSON that is not an object", "POST", "/client-errors", "[1, 2]", 400, "bad_json"},
      {"body over the limit", "POST", "/client-errors", client_error_of_size(BodyLimit + 1), 413, "payload_too_large"},
      {"unknown path", "GET", "/api/no-such-thing", "", 404, "not_found"},
      {"wrong method on a known path", "DELETE", "/api/health", "", 405, "method_not_allowed"},
      {"broken escape in the path", "GET", "/api/%zz", "", 400, "bad_request"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HttpResponse r;
    try {
      // A request that throws is recorded as a failure and the loop moves on to the next case.
      r = request(c.method, c.target, c.body);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.headers["content-type"], "application/json");
    Json body = Json::parse(r.body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << r.body;
    EXPECT_TRUE(body["error"].is_string() && !body["error"].get<std::string>().empty()) << r.body;
    EXPECT_EQ(body["code"], c.code);
    // The server must still answer after each bad request.
    expect_healthy(server_->port());
  }
}

// A page elsewhere, or one that rebinds its own name to 127.0.0.1, is refused before anything runs.
TEST_F(RequestErrors, TheLocalServerAnswersOnlyThisComputersProgram) {
  const std::string own = "127.0.0.1:" + std::to_string(server_->port());
  // A foreign Host, a foreign Origin, and the "null" origin sent with the right Host.
  const std::map<std::string, std::string> refused[] = {
      {{"Host", "evil.example:" + std::to_string(server_->port())}},
      {{"Origin", "https://evil.example"}},
      {{"Host", own}, {"Origin", "null"}},
  };
  for (const auto& headers : refused) {
    for (const auto& [method, target, body] : {std::tuple<std::string, std::string, std::string>{"GET", "/api/health", ""},
                                               {"POST", "/api/auth/register", R"({"username": "rebound", "password": "long enough pass"})"}}) {
      const HttpResponse r = HttpClient(server_->port()).request(method, target, body, headers);
      EXPECT_EQ(r.status, 403) << target << " " << headers.begin()->second;
      EXPECT_EQ(Json::parse(r.body, nullptr, false)["code"], "foreign_caller") << r.body;
    }
  }
  // The app's own origin and the server's own http origin are let through.
  EXPECT_EQ(HttpClient(server_->port()).request("GET", "/api/health", "", {{"Origin", "quillmate://app"}}).status, 200);
  EXPECT_EQ(HttpClient(server_->port()).request("GET", "/api/health", "", {{"Origin", "http://" + own}}).status, 200);
}

TEST_F(RequestErrors, BodyOfExactlyTheLimitIsAccepted) {
  // Exactly 1048576 bytes is the largest body accepted; one byte more gets 413.
  EXPECT_EQ(request("POST", "/client-errors", client_error_of_size(BodyLimit)).status, 204);
}

TEST(CloudRole, StartsOnAnEmptyDatabaseAndAnswers) {
  TestCluster cluster;
  ServerProcess server(CloudServer{cluster.database_url()});
  // Given a database URL, the server neither starts PostgreSQL nor runs initdb.
  EXPECT_EQ(server.phases(), (Phases{"schema", "server"}));
  expect_healthy(server.port());
  server.send_shutdown();
  EXPECT_EQ(server.wait_exit(StopTimeout), CleanExit);
}

}  // namespace
}  // namespace qm::test
