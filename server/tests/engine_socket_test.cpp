// The engine socket against real processes: a scripted fake engine with one fault per mode,
// and Debian's Stockfish.
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <variant>
#include <sstream>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>

#include "api_checks.hpp"
#include "test_cluster.hpp"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// One script, its fault chosen by its file name. It logs its pid and every line it reads.
constexpr const char* FakeEngine = R"(#!/bin/sh
mode=$(basename "$0")
log="$0.log"
echo "pid $$" >> "$log"
while IFS= read -r line; do
  printf '%s\n' "$line" >> "$log"
  case "$line" in
    uci)
      [ "$mode" = hang_uci ] && continue
      echo "id name Fake $mode"
      echo "id author nobody"
      echo "option name Threads type spin default 1 min 1 max 512"
      echo "option name Hash type spin default 16 min 1 max 1024"
      echo "option name MultiPV type spin default 1 min 1 max 5"
      echo "option name Debug Log File type string default"
      echo "uciok" ;;
    isready) [ "$mode" = hang_isready ] || echo readyok ;;
    "go infinite") echo "info depth 1 score cp 12 pv e2e4" ;;
    go*)
      case "$mode" in
        crash_go) kill -SEGV $$ ;;
        bad_output) printf 'info string \377\376\n'; head -c 1048576 /dev/zero | tr '\0' x; echo; echo "id name Evil" ;;
        flood) yes "info depth 1 score cp 10 nodes 1 pv e2e4" | head -n 100000 ;;
      esac
      echo "bestmove e2e4" ;;
    stop) [ "$mode" = hang_stop ] || echo "bestmove e2e4" ;;
    quit) exit 0 ;;
  esac
done
)";

// The mode names double as the script file names, so each becomes its own engine entry; plain and
// refusals match none of the script's mode checks and so act as an engine that behaves normally.
const char* const Modes[] = {"plain", "refusals", "hang_uci", "hang_isready", "hang_stop", "crash_go", "bad_output", "flood"};

// How the server ended a socket: the WebSocket close code and reason, which the tests compare
// against 4401, 4404, 4429 and 4500.
struct Closed {
  int code;
  std::string reason;
};

// A blocking WebSocket client to the engine endpoint, driven entirely on the test thread. An
// io_context cannot move and the stream refers to it, so both live on the heap. That lets an
// EngineSocket be moved out of open and ready.
class EngineSocket {
 public:
  // Connects over TCP, caps incoming messages at 1 << 20 = 1048576 bytes, then upgrades with the
  // token and engine name in the query string. The cap is set before any read, so a larger message
  // fails the read instead of growing the buffer.
  EngineSocket(int port, const std::string& token, const std::string& engine) : io_(std::make_unique<net::io_context>()) {
    ws_ = std::make_unique<websocket::stream<net::ip::tcp::socket>>(*io_);
    net::ip::tcp::resolver resolver(*io_);
    net::connect(ws_->next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
    ws_->read_message_max(1 << 20);
    ws_->handshake("127.0.0.1", "/api/engine/ws?token=" + token + "&engine=" + engine);
  }
  void send(const std::string& line) { ws_->write(net::buffer(line)); }
  // The next line, or how the server closed the socket.
  std::variant<std::string, Closed> read() {
    beast::flat_buffer buffer;
    beast::error_code ec;
    ws_->read(buffer, ec);
    // Any read error lands here, including a close frame and a dropped connection. reason() holds
    // what the server's close frame carried; with no close frame it stays default, with code 0 and
    // an empty reason.
    if (ec) return Closed{int(ws_->reason().code), std::string(ws_->reason().reason.c_str())};
    // Each WebSocket message is returned whole as one line.
    return beast::buffers_to_string(buffer.data());
  }
  // Lines up to and including the first that starts with `prefix`; fails the test on a close.
  std::vector<std::string> read_until(const std::string& prefix) {
    std::vector<std::string> lines;
    // Stops at the first line with the prefix, so back() of the result is that line. A close ends
    // the loop early with a recorded failure, and the caller's later checks still run on what did
    // arrive.
    for (;;) {
      auto next = read();
      if (auto* closed = std::get_if<Closed>(&next)) {
        ADD_FAILURE() << "closed " << closed->code << " " << closed->reason << " waiting for " << prefix;
        return lines;
      }
      lines.push_back(std::get<std::string>(next));
      if (lines.back().starts_with(prefix)) return lines;
    }
  }
  // Discards any lines still in flight until the close arrives. It only returns once the server
  // closes, so every test that calls it relies on a close coming.
  Closed read_close() {
    for (;;) {
      auto next = read();
      if (auto* closed = std::get_if<Closed>(&next)) return *closed;
    }
  }
  // Gone without a close frame, as a killed browser goes.
  void drop() { ws_->next_layer().close(); }

 private:
  // Declared before ws_, so it is destroyed after the stream that refers to it.
  std::unique_ptr<net::io_context> io_;
  std::unique_ptr<websocket::stream<net::ip::tcp::socket>> ws_;
};

// Waits for the process to end; false when it still runs after the timeout.
bool ends_within(pid_t pid, int ms) {
  // A pidfd lets poll wait for the exit of a process that is not this one's child. The call fails
  // when no such pid exists, and that is read as already ended; this includes the -1 that
  // last_engine_pid returns when no pid was logged.
  const int fd = int(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return true;  // already gone
  pollfd p{fd, POLLIN, 0};
  // A pidfd turns readable when its process exits, so one ready descriptor means it ended. A
  // result of 0 means ms milliseconds passed with the process still running.
  const bool ended = poll(&p, 1, ms) == 1;
  close(fd);
  return ended;
}

// The fake appends to <script>.log, so this returns every start of that script during the suite:
// one "pid" line per start, followed by each line that process was sent. A missing log reads as an
// empty string.
std::string read_log(const fs::path& script) {
  std::ifstream in(script.string() + ".log");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The pid the fake logged last: the one started most recently from that script.
pid_t last_engine_pid(const fs::path& script) {
  std::istringstream in(read_log(script));
  std::string line;
  // Each "pid" line overwrites the last, so with "pid 100" then "pid 205" logged the result is
  // 205; it stays -1 when none was logged.
  pid_t pid = -1;
  while (std::getline(in, line))
    if (line.starts_with("pid ")) pid = std::stoi(line.substr(4));
  return pid;
}

// One server, database cluster and registered person are shared by every test in the suite and
// freed in TearDownTestSuite; each test adds only its own token.
class EngineSocketTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir();
    // The real engine comes first in QM_ENGINES, which StatusListsTheServersEngines relies on when
    // it expects engines[0] to be sf.
    std::string engines = "sf=/usr/games/stockfish";
    for (const char* mode : Modes) {
      const fs::path script = dir_->path() / mode;
      std::ofstream(script) << FakeEngine;
      // owner_all gives the owner read, write and execute, and the server needs execute to start
      // the script.
      fs::permissions(script, fs::perms::owner_all);
      engines += std::string(",") + mode + "=" + script.string();
    }
    // A name whose path does not exist, used for the 4500 "not installed" refusal.
    engines += ",missing=" + (dir_->path() / "not-there").string();
    cluster_ = new TestCluster();
    // Two sessions per user is the limit the refusal test reaches with a third socket. The total
    // of 100 is far above what the suite opens. Hash is set by the server at 64 MB.
    server_ = new ServerProcess(CloudServer{cluster_->database_url(), {"QM_ENGINES=" + engines, "QM_ENGINE_SESSIONS=100", "QM_ENGINE_SESSIONS_PER_USER=2", "QM_ENGINE_HASH_MB=64"}});
    // Only the status test uses this person; socket tests use the per-test token_.
    person_ = new Person(register_person(*server_, "ona"));
  }
  // Deletes in reverse order of creation, so the server stops before its database cluster and the
  // script directory are removed.
  static void TearDownTestSuite() {
    delete person_;
    delete server_;
    delete cluster_;
    delete dir_;
  }

  static std::string log_of(const std::string& mode) { return read_log(dir_->path() / mode); }
  static pid_t last_pid(const std::string& mode) { return last_engine_pid(dir_->path() / mode); }
  // Each test signs in afresh: a socket of the last test may still hold one of its two places.
  void SetUp() override { token_ = register_person(*server_, "user" + std::to_string(++people_)).token; }
  // Only opens the socket, with no uci sent. The refusal tests need this, because ready would
  // record a failure when the close arrives while it waits for uciok.
  EngineSocket open(const std::string& engine) { return EngineSocket(server_->port(), token_, engine); }
  // A socket past the handshake.
  EngineSocket ready(const std::string& engine) {
    EngineSocket s = open(engine);
    s.send("uci");
    // The socket returned by ready has consumed every line through uciok, so its next read sees
    // only replies to later commands.
    s.read_until("uciok");
    return s;
  }

  static TempDir* dir_;
  static TestCluster* cluster_;
  static ServerProcess* server_;
  static Person* person_;
  // Counts registrations so that each test signs in under a new name: user1, user2, and so on.
  static inline int people_ = 0;
  std::string token_;
};
// The out-of-class definitions of the static pointers; people_ is inline and needs none.
TempDir* EngineSocketTest::dir_ = nullptr;
TestCluster* EngineSocketTest::cluster_ = nullptr;
ServerProcess* EngineSocketTest::server_ = nullptr;
Person* EngineSocketTest::person_ = nullptr;

TEST_F(EngineSocketTest, StatusListsTheServersEngines) {
  // The status call uses the suite's person, and expects the first engine listed to be sf, the
  // first QM_ENGINES entry.
  const Json status = ok(api_call(*server_, "GET", "/engine/status", person_->token));
  EXPECT_EQ(status["remote"], true);
  EXPECT_EQ(status["engines"][0], "sf");
}

TEST_F(EngineSocketTest, StockfishAnalysesThroughTheSocket) {
  EngineSocket s = open("sf");
  s.send("uci");
  const auto hello = s.read_until("uciok");
  EXPECT_TRUE(hello.front().starts_with("id name Stockfish")) << hello.front();
  // The server filters the engine's option list: the Threads and Hash options never reach the
  // client.
  for (const std::string& line : hello) {
    EXPECT_EQ(line.find("name Threads"), std::string::npos);  // the server's to set
    EXPECT_EQ(line.find("name Hash"), std::string::npos);
  }
  s.send("setoption name MultiPV value 2");
  // Waiting for readyok after setoption ensures the option is in force before the search starts.
  s.send("isready");
  s.read_until("readyok");
  s.send("position startpos moves e2e4");
  s.send("go depth 10");
  const auto search = s.read_until("bestmove");
  // With MultiPV 2 the search reports a second line per depth, tagged "multipv 2".
  EXPECT_TRUE(std::any_of(search.begin(), search.end(), [](const std::string& l) { return l.find("multipv 2") != std::string::npos; }));
  // The rook on a1 mates on a8. The bestmove that follows stop must still be a1a8, and substr(0,
  // 13) keeps "bestmove a1a8" (9 + 4 characters) while dropping any ponder move.
  s.send("position fen 7k/6pp/8/8/8/8/8/R6K w - - 0 1");
  s.send("go infinite");
  // Depth 5 shows the infinite search is under way before stop is sent.
  s.read_until("info depth 5");
  s.send("stop");
  EXPECT_EQ(s.read_until("bestmove").back().substr(0, 13), "bestmove a1a8");
}

TEST_F(EngineSocketTest, RefusalsAreCloseCodesAfterTheHandshake) {
  // A bad token is refused with 4401 as a close frame after a successful handshake. A failed
  // handshake would have thrown in the constructor.
  EXPECT_EQ(EngineSocket(server_->port(), "not-a-token", "sf").read_close().code, 4401);
  // An engine name the server was not configured with gets 4404.
  EXPECT_EQ(open("lc0").read_close().code, 4404);
  {
    // Both sockets finish the uci exchange, so both sessions are running before the third attempt.
    EngineSocket first = ready("plain"), second = ready("plain");
    EXPECT_EQ(open("plain").read_close().code, 4429);  // two per user
  }
  // Another user: this one's places come back only once the server has seen both sockets close.
  const Closed missing = EngineSocket(server_->port(), register_person(*server_, "other" + std::to_string(people_)).token, "missing").read_close();
  EXPECT_EQ(missing.code, 4500);
  EXPECT_NE(missing.reason.find("not installed"), std::string::npos) << missing.reason;
}

TEST_F(EngineSocketTest, RefusedLinesReachNoEngine) {
  EngineSocket s = ready("refusals");
  // The refusals: a position with no pieces, an option naming a file, a Threads value other than
  // the server's, and a message that carries a second command after a newline.
  for (const char* line : {"position fen 8/8/8/8/8/8/8/8 w - - 0 1", "setoption name Debug Log File value somewhere.log",
                           "setoption name Threads value 512", "isready\nquit"}) {
    s.send(line);
    // Each refused line is answered with a line starting "error ", and the socket stays open for
    // the next one.
    EXPECT_TRUE(std::get<std::string>(s.read()).starts_with("error ")) << line;
  }
  s.send("go depth 3");  // follows the refused position: no search starts
  s.send("position startpos");
  s.send("go depth 2");
  // The fake logs each line as it reads it. Once depth 2 has answered, every earlier line has been
  // read, so the log is complete when checked.
  s.read_until("bestmove");
  const std::string log = log_of("refusals");
  for (const char* never : {"8/8/8", "Debug Log", "value 512", "quit", "go depth 3"}) EXPECT_EQ(log.find(never), std::string::npos) << never;
  EXPECT_NE(log.find("setoption name Threads value 1"), std::string::npos);  // the server's own
  EXPECT_NE(log.find("go depth 2"), std::string::npos);
}

TEST_F(EngineSocketTest, EngineFaultsCloseWithTheirReason) {
  {
    EngineSocket s = ready("crash_go");
    s.send("position startpos");
    // The fake kills itself with SIGSEGV on go, and the close reason must name signal 11.
    s.send("go depth 1");
    const Closed closed = s.read_close();
    EXPECT_EQ(closed.code, 4500);
    EXPECT_NE(closed.reason.find("signal 11"), std::string::npos) << closed.reason;
  }
  {
    EngineSocket s = ready("hang_stop");
    s.send("position startpos");
    s.send("go infinite");
    // hang_stop answers go infinite with one info line but never answers stop. The server must
    // close with 4500 and also end the process within 5000 ms.
    s.read_until("info");
    s.send("stop");
    EXPECT_EQ(s.read_close().code, 4500);
    EXPECT_TRUE(ends_within(last_pid("hang_stop"), 5000));
  }
  EngineSocket hung = open("hang_uci");
  // hang_uci never answers uci. The close reason must quote the command that went unanswered, and
  // the process must end.
  hung.send("uci");
  const Closed closed = hung.read_close();
  EXPECT_EQ(closed.code, 4500);
  EXPECT_NE(closed.reason.find("\"uci\""), std::string::npos) << closed.reason;
  EXPECT_TRUE(ends_within(last_pid("hang_uci"), 5000));
}

TEST_F(EngineSocketTest, OnlyCleanLinesLeaveAndAStalledReaderGetsEveryBestmove) {
  {
    // bad_output writes an info string with raw bytes, one line of 1048576 'x' characters, and an
    // "id name" line during the search. Only info depth lines and the bestmove may reach the
    // client.
    EngineSocket s = ready("bad_output");
    s.send("position startpos");
    s.send("go depth 1");
    // substr(0, 40) keeps a failure message short if the 1 MiB line gets through.
    for (const std::string& line : s.read_until("bestmove")) EXPECT_TRUE(line == "bestmove e2e4" || line.starts_with("info depth")) << line.substr(0, 40);
  }
  // In flood mode each go makes the fake print 100000 info lines before its bestmove, so three
  // searches produce 300000 lines while the client reads nothing.
  EngineSocket s = ready("flood");
  // Nothing is read while three floods of output are produced; the searches queue behind each other.
  for (int i = 0; i < 3; ++i) {
    s.send("position startpos");
    s.send("go depth 1");
  }
  int bestmoves = 0;
  while (bestmoves < 3) bestmoves += std::get<std::string>(s.read()).starts_with("bestmove");
  // A readyok after the backlog shows the session still answers.
  s.send("isready");
  EXPECT_EQ(s.read_until("readyok").back(), "readyok");
}

TEST_F(EngineSocketTest, LargeFramesAndFloodsClose) {
  EngineSocket big = ready("plain");
  // A setoption carrying a 5000-digit value; the server is expected to close with 4500 rather than
  // pass it on.
  big.send("setoption name MultiPV value " + std::string(5000, '1'));
  EXPECT_EQ(big.read_close().code, 4500);
  EngineSocket flood = ready("plain");
  // 1000 isready messages sent without reading any reply; the server is expected to close with
  // 4500.
  for (int i = 0; i < 1000; ++i) flood.send("isready");
  EXPECT_EQ(flood.read_close().code, 4500);
}

TEST_F(EngineSocketTest, NoEngineOutlivesItsClient) {
  EngineSocket s = ready("plain");
  const pid_t engine = last_pid("plain");
  // Closes only the TCP socket, with no close frame. The server must still notice and end the
  // engine within 5 s.
  s.drop();
  EXPECT_TRUE(ends_within(engine, 5000));
}

// A server of its own: it is shut down, then killed.
TEST(EngineSocketServer, NoEngineOutlivesTheServer) {
  // A server of its own, so stopping it leaves the suite's shared server running.
  TempDir dir;
  const fs::path script = dir.path() / "plain";
  std::ofstream(script) << FakeEngine;
  fs::permissions(script, fs::perms::owner_all);
  TestCluster cluster;
  // Runs twice. SIGKILL cannot be handled, so in the second round the engine has to end without
  // the server running any shutdown code.
  for (const bool graceful : {true, false}) {
    ServerProcess server(CloudServer{cluster.database_url(), {"QM_ENGINES=plain=" + script.string()}});
    // Each round registers a different name, because both rounds use one database.
    const Person p = register_person(server, graceful ? "pau" : "pol");
    EngineSocket s(server.port(), p.token, "plain");
    s.send("uci");
    s.read_until("uciok");
    const pid_t engine = last_engine_pid(script);
    if (graceful) server.send_shutdown();
    else server.kill(SIGKILL);
    EXPECT_TRUE(ends_within(engine, 5000)) << (graceful ? "shutdown" : "kill -9");
    // The server process must be gone before the next round starts another on the same database.
    EXPECT_TRUE(server.wait_exit(std::chrono::seconds(10)));
  }
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// The desktop's own engines: linked per user, the computer's Stockfish once for each.
TEST(LinkedEngines, LinkEditUnlinkAndAnalyse) {
  // A ServerProcess with no CloudServer settings; the tests here expect it to link engines per
  // user.
  ServerProcess desktop;
  const Person ada = register_person(desktop, "ada"), bo = register_person(desktop, "bo");
  auto engines = [&](const Person& p) { return ok(api_call(desktop, "GET", "/engines", p.token)); };
  const Json first = engines(ada);
  // A new user starts with exactly one linked engine at /usr/games/stockfish, with Hash 256 and at
  // least one thread.
  ASSERT_EQ(first["enabled"], true);
  ASSERT_EQ(first["engines"].size(), 1u);
  const Json native = first["engines"][0];
  EXPECT_EQ(native["path"], "/usr/games/stockfish");
  EXPECT_EQ(native["values"]["Hash"], 256);
  EXPECT_GE(native["values"]["Threads"].get<int>(), 1);
  const std::string id = native["id"];
  const Json status = ok(api_call(desktop, "GET", "/engine/status", ada.token));
  EXPECT_EQ(status["local"][0]["id"], id);
  EXPECT_TRUE(status["host"].is_string());

  // A PATCH body and the status it must get: 204 when accepted, 400 when refused.
  struct Patch {
    Json body;
    int status;
  };
  // The first two are accepted. The rest are refused: an option naming a file, MultiPV 1000, an
  // unknown option, a number sent as a string, and a depth limit of 0.
  for (const Patch& p : {Patch{{{"values", {{"Threads", 1}, {"MultiPV", 2}}}}, 204}, Patch{{{"limit", {{"kind", "depth"}, {"value", 12}}}}, 204},
                         Patch{{{"values", {{"Debug Log File", "x.log"}}}}, 400}, Patch{{{"values", {{"MultiPV", 1000}}}}, 400},
                         Patch{{{"values", {{"Nope", 1}}}}, 400}, Patch{{{"values", {{"MultiPV", "2"}}}}, 400},
                         Patch{{{"limit", {{"kind", "depth"}, {"value", 0}}}}, 400}})
    EXPECT_EQ(api_call(desktop, "PATCH", "/engines/" + id, ada.token, p.body).status, p.status) << p.body.dump();
  // The stored values are exactly the two accepted ones; no refused patch left a trace.
  EXPECT_EQ(engines(ada)["engines"][0]["values"], (Json{{"Threads", 1}, {"MultiPV", 2}}));
  // Another user cannot change this engine and gets 404.
  EXPECT_EQ(api_call(desktop, "PATCH", "/engines/" + id, bo.token, {{"shared", true}}).status, 404);

  {
    // A linked engine is opened as "local:" followed by its id.
    EngineSocket mine(desktop.port(), ada.token, "local:" + id);
    mine.send("uci");
    mine.read_until("uciok");
    mine.send("setoption name Threads value 2");  // this computer's threads are the user's own
    mine.send("position startpos");
    mine.send("go depth 6");
    const auto lines = mine.read_until("bestmove");
    // The MultiPV 2 stored by the PATCH is applied by the server, since the client never set it on
    // this socket.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("multipv 2") != std::string::npos; }));
    EXPECT_EQ(EngineSocket(desktop.port(), bo.token, "local:" + id).read_close().code, 4404);  // a stranger's, as if none
  }

  EXPECT_EQ(api_call(desktop, "DELETE", "/engines/" + id, ada.token).status, 204);
  EXPECT_TRUE(engines(ada)["engines"].empty());  // the unlink sticks
  // A relative path is not found, and /bin/true runs but gives no UCI answer. Linking the same
  // path a second time is 409.
  expect_error(api_call(desktop, "POST", "/engines", ada.token, {{"path", "usr/games/stockfish"}}), 400, "not_found");
  expect_error(api_call(desktop, "POST", "/engines", ada.token, {{"path", "/bin/true"}}), 400, "not_uci");
  EXPECT_EQ(api_call(desktop, "POST", "/engines", ada.token, {{"path", "/usr/games/stockfish"}}).status, 201);
  expect_error(api_call(desktop, "POST", "/engines", ada.token, {{"path", "/usr/games/stockfish"}}), 409, "linked");
  const Json detected = ok(api_call(desktop, "GET", "/engines/detect", bo.token));
  EXPECT_TRUE(detected["engines"].empty()) << detected.dump();  // bo's own Stockfish is linked already
}

// A server with CloudServer settings reports linking as disabled with no engines, and refuses
// linking and detection with 403.
TEST(LinkedEngines, ACloudServerLinksNone) {
  TestCluster cluster;
  ServerProcess cloud(CloudServer{cluster.database_url()});
  const Person p = register_person(cloud, "cai");
  EXPECT_EQ(ok(api_call(cloud, "GET", "/engines", p.token)), (Json{{"enabled", false}, {"engines", Json::array()}}));
  expect_error(api_call(cloud, "POST", "/engines", p.token, {{"path", "/usr/games/stockfish"}}), 403);
  expect_error(api_call(cloud, "GET", "/engines/detect", p.token), 403);
}

}  // namespace
}  // namespace qm::test
