/*
 * Tests LocalBackend end to end against a fake sidecar script whose behaviour is picked through
 * the QM_FAKE_SIDECAR variable. The cases cover readiness and phases, the command line and
 * environment, failures before ready, concurrent starts, stop and exit-path handovers, leftover
 * database servers, location failures and the first-run flag. The fixture records every phase
 * callback under a mutex and wakes wait_for_phase. Resetting the optional backend joins its
 * watchers, so the log and the phase list are complete only after finish. The fake leaves traces
 * in app_dir (args, ticket-key, pids) that the tests read back, next to the backend's
 * local-backend.log.
 */
#include "backend/local_backend.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <fstream>
#include <sstream>
#include <thread>

namespace qm::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

const fs::path FakeSidecar = fs::path(QM_SHELL_TEST_DATA) / "fake-sidecar";

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Lines read_lines(const fs::path& file) {
  std::ifstream in(file);
  Lines lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The exact text the watcher appends to the log once the process has ended with an observable
// status.
std::string exit_line(const std::string& status) {
  return "\n[quillmate] el backend local ha acabat: " + status + "\n";
}

// ensure puts its own prefix before the message, giving errors such as "no trobo l'esquema:
// unavailable".
[[noreturn]] fs::path unavailable() { throw std::runtime_error("unavailable"); }

const std::string TicketKey = "0123abcd";

class LocalBackendTest : public ::testing::Test {
 protected:
  fs::path root = fs::temp_directory_path() / ("qm-local-backend-" + std::to_string(getpid()));
  fs::path app_dir = root / "data" / "app";
  fs::path schema = root / "schema-full.sql";
  // Tests may replace single members before calling supervise, which copies the whole struct into
  // the new backend.
  BackendLocations locations{[] { return FakeSidecar; }, [this] { return schema; }, [this] { return app_dir; }};
  std::optional<LocalBackend> backend;

  void TearDown() override {
    // The backend is reset first, so its process is stopped and its watchers are joined before the
    // folder they log into is removed.
    backend.reset();
    fs::remove_all(root);
  }

  // A supervisor whose fake server behaves as `behaviour` (see tests/data/fake-sidecar).
  LocalBackend& supervise(const char* behaviour, std::chrono::milliseconds grace = 5s) {
    // Set before the backend exists; the child it starts inherits this process's environment, with
    // the backend's own variables on top.
    setenv("QM_FAKE_SIDECAR", behaviour, 1);
    {
      std::lock_guard lock(mutex_);
      // Each call starts a fresh phase list, so a loop over cases sees only the phases of its own
      // case.
      phases_.clear();
    }
    // emplace destroys any earlier backend first, which stops its process and joins its watchers.
    backend.emplace(
        locations, TicketKey,
        [this](const std::string& phase) {
          std::lock_guard lock(mutex_);
          phases_.push_back(phase);
          // Phases arrive from watcher threads as well as from the thread that called ensure.
          phase_seen_.notify_all();
        },
        grace);
    return *backend;
  }
  void wait_for_phase(const std::string& phase) {
    std::unique_lock lock(mutex_);
    // Blocks until the phase has been reported at least once; there is no timeout.
    phase_seen_.wait(lock, [&] { return std::find(phases_.begin(), phases_.end(), phase) != phases_.end(); });
  }
  // Once the supervisor is gone its watchers have finished: the log and the phases are complete.
  void finish() { backend.reset(); }

  Lines phases_seen() {
    std::lock_guard lock(mutex_);
    return phases_;
  }
  std::string log() const { return read_text(app_dir / "local-backend.log"); }
  Lines pids() const { return read_lines(app_dir / "pids"); }

 private:
  std::mutex mutex_;
  std::condition_variable phase_seen_;
  Lines phases_;
};

// Signal 0 only tests for existence; ESRCH means there is no such process.
bool gone(const std::string& pid) { return ::kill(std::stoi(pid), 0) != 0 && errno == ESRCH; }

TEST_F(LocalBackendTest, ReadyLineGivesTheAddressAndEndsThePhases) {
  struct Case {
    const char* behaviour;
    const char* base;
    Lines phases;
  } cases[] = {
      {"phases", "http://127.0.0.1:4000", {"starting", "postgres", "initdb", "ready"}},
      {"letters", "http://127.0.0.1:3199", {"starting", "ready"}},
      // "schema" follows the ready line, but in the same piece of output.
      {"one-chunk", "http://127.0.0.1:4001", {"starting", "postgres", "schema", "ready"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    // supervise replaces the backend of the previous case, whose server finish has already
    // stopped.
    LocalBackend& b = supervise(c.behaviour);
    EXPECT_EQ(b.ensure().base, c.base);
    EXPECT_EQ(b.status().phase, "ready");
    // The fake reports one more phase after "shutdown": too late to count.
    finish();
    // Only phase lines up to the ready line's chunk count. In one-chunk, "schema" comes after the
    // ready line yet is kept, because watch examines every phase line of a chunk before that
    // chunk's ready line.
    EXPECT_EQ(phases_seen(), c.phases);
    // finish sent "shutdown" within the 5 s grace, so the process ended by itself with code 0.
    EXPECT_TRUE(log().ends_with(exit_line("exit code 0"))) << log();
  }
}

TEST_F(LocalBackendTest, CommandLineNamesTheRoleTheFoldersAndThePortsAndTheEnvironmentCarriesTheKey) {
  // An inherited key of the same name must be overridden by the key the backend passes on.
  setenv("QM_FILE_TICKET_KEY", "inherited", 1);
  LocalBackend& b = supervise("letters");
  ASSERT_TRUE(b.ensure().base);
  unsetenv("QM_FILE_TICKET_KEY");
  EXPECT_EQ(read_lines(app_dir / "args"),
            (Lines{"local", "--schema", schema.string(), "--data-dir", (app_dir / "pg").string(), "--api-port", "3199",
                   "--pg-port", "5440"}));
  // Not on the command line, which every user of the computer can read.
  EXPECT_EQ(read_lines(app_dir / "ticket-key"), Lines{TicketKey});
}

TEST_F(LocalBackendTest, EndBeforeTheReadyLineFailsWithTheExitStatus) {
  struct Case {
    const char* behaviour;
    const char* status;
    const char* output;
  } cases[] = {
      {"crash", "exit code 3", "QUILLMATE_PHASE postgres\ninitdb: cannot create directory\n"},
      {"silent-exit", "exit code 0", ""},
      {"killed", "signal 9", "QUILLMATE_PHASE postgres\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    // The backend opens the log with truncation, so this earlier text must be gone afterwards.
    fs::create_directories(app_dir);
    std::ofstream(app_dir / "local-backend.log") << "an earlier run\n";
    LocalBackend& b = supervise(c.behaviour);
    EnsureResult result = b.ensure();
    EXPECT_FALSE(result.base);
    EXPECT_EQ(result.error, std::string("el backend local ha acabat: ") + c.status);
    EXPECT_EQ(b.status().phase, "failed");
    finish();
    EXPECT_EQ(phases_seen().back(), "failed");
    // The log holds the raw output of the process followed by the exit line.
    EXPECT_EQ(log(), c.output + exit_line(c.status));
  }
}

TEST_F(LocalBackendTest, EndThatCannotBeObservedFailsAsNeverReady) {
  // Children nobody waits for are collected by the system, status and all.
  signal(SIGCHLD, SIG_IGN);
  LocalBackend& b = supervise("crash");
  EnsureResult result = b.ensure();
  // The default is restored at once, so the later tests can observe their children's ends again.
  signal(SIGCHLD, SIG_DFL);
  // With SIGCHLD ignored, wait cannot see a status, so the watcher drops the promise without a
  // value and ensure reports that no ready signal came.
  EXPECT_EQ(result.error, "el backend local no ha senyalitzat estar llest");
  EXPECT_EQ(b.status().phase, "failed");
}

TEST_F(LocalBackendTest, ConcurrentCallsShareOneProcess) {
  LocalBackend& b = supervise("slow-ready");
  EnsureResult first, second;
  // Both calls race; the start mutex makes one of them wait, and that one then finds the recorded
  // base.
  std::thread other([&] { first = b.ensure(); });
  second = b.ensure();
  other.join();
  EXPECT_EQ(first.base, "http://127.0.0.1:4000");
  EXPECT_EQ(second.base, first.base);
  EXPECT_EQ(b.ensure().base, first.base);
  // The fake adds one line to pids for each server it starts, so only one process was started.
  EXPECT_EQ(pids().size(), 1u);
}

TEST_F(LocalBackendTest, ProcessEndingAfterReadyIsReplacedOnlyOnTheNextCall) {
  LocalBackend& b = supervise("ready-then-exit");
  EXPECT_EQ(b.ensure().base, "http://127.0.0.1:4000");
  // Waits up to about ten seconds for the watcher to log the end of the process.
  for (int i = 0; i < 200 && !log().ends_with(exit_line("exit code 0")); ++i) std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(log().ends_with(exit_line("exit code 0"))) << log();
  EXPECT_EQ(pids().size(), 1u);
  // The end after ready clears the address but leaves the phase as it was.
  EXPECT_EQ(b.status().phase, "ready");
  // The next call finds no address and starts a second server.
  EXPECT_EQ(b.ensure().base, "http://127.0.0.1:4000");
  EXPECT_EQ(pids().size(), 2u);
}

TEST_F(LocalBackendTest, StopKillsOnlyAProcessThatOutstaysTheGrace) {
  struct Case {
    const char* behaviour;
    std::chrono::milliseconds grace;
    bool killed;
  } cases[] = {
      {"ignore-shutdown", 1s, true},
      // ends half a second after the line
      {"slow-shutdown", 3s, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    LocalBackend& b = supervise(c.behaviour, c.grace);
    ASSERT_TRUE(b.ensure().base);
    auto started = std::chrono::steady_clock::now();
    b.stop();
    if (c.killed) {
      // A kill comes only after the whole grace has passed without the process ending.
      EXPECT_GE(std::chrono::steady_clock::now() - started, c.grace);
    }
    finish();
    // The ignoring fake ends by the group kill; the slow one ends by itself within its 3 s grace.
    EXPECT_TRUE(log().ends_with(exit_line(c.killed ? "signal 9" : "exit code 0"))) << log();
  }
}

TEST_F(LocalBackendTest, ExitPathTakesTheProcessOverAndNoOtherStartsAfter) {
  LocalBackend& b = supervise("phases");
  ASSERT_TRUE(b.ensure().base);
  std::optional<RunningBackend> running = b.take_for_exit();
  ASSERT_TRUE(running);
  // take_for_exit empties the record, so a second call finds nothing to hand over.
  EXPECT_FALSE(b.take_for_exit());
  stop_backend_child(*running, 5s);
  // stop_backend_child returns early only once the watcher has marked the end.
  EXPECT_TRUE(running->exited->load());
  // closing stays set, so the start is refused before any process is started and pids keeps a
  // single line.
  EXPECT_EQ(b.ensure().error, "el programa s'està tancant");
  EXPECT_EQ(pids().size(), 1u);
}

TEST_F(LocalBackendTest, ClosingDuringFirstSetUpStopsTheServerAndFailsTheStart) {
  struct Case {
    const char* behaviour;
    std::chrono::milliseconds grace;
    const char* status;
  } cases[] = {
      {"stuck-initdb", 20s, "exit code 0"},  // obeys the line at once
      {"deaf-initdb", 1s, "signal 9"},       // killed once the grace is over
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    // Each case starts from an empty folder, so the fake has to set up its cluster and reaches the
    // initdb phase.
    backend.reset();
    fs::remove_all(root);
    LocalBackend& b = supervise(c.behaviour, c.grace);
    EnsureResult pending;
    std::thread start([&] { pending = b.ensure(); });
    // The backend records the process as soon as it is started, so the exit path can find it while
    // the start still waits.
    wait_for_phase("initdb");
    std::optional<RunningBackend> running = b.take_for_exit();
    // When nothing is handed over, the stuck server is killed by its pid so that the start thread
    // can end and be joined.
    if (!running) {
      ADD_FAILURE() << "the exit path must find a server that is still setting up";
      ::kill(std::stoi(pids().at(0)), SIGKILL);
      start.join();
      continue;
    }
    stop_backend_child(*running, c.grace);
    start.join();
    // The start fails with the status that the stop produced, not with the closing refusal.
    EXPECT_EQ(pending.error, std::string("el backend local ha acabat: ") + c.status);
    EXPECT_EQ(b.status().phase, "failed");
    ASSERT_EQ(pids().size(), 1u);
    // No server process outlives the handover, whether it obeyed the line or was killed.
    EXPECT_TRUE(gone(pids()[0]));
    // The next run of the program starts its server afresh.
    LocalBackend& next = supervise("phases");
    EXPECT_EQ(next.ensure().base, "http://127.0.0.1:4000");
  }
}

TEST_F(LocalBackendTest, StopDuringAStartFailsThatStart) {
  LocalBackend& b = supervise("stuck-initdb");
  EnsureResult pending;
  std::thread start([&] { pending = b.ensure(); });
  wait_for_phase("initdb");
  // stop takes the record without setting closing, so the pending start sees its process end and
  // fails.
  b.stop();
  start.join();
  EXPECT_EQ(pending.error, "el backend local ha acabat: exit code 0");
  // Unlike the exit path, a stop leaves later starts alone.
  setenv("QM_FAKE_SIDECAR", "phases", 1);
  EXPECT_EQ(b.ensure().base, "http://127.0.0.1:4000");
}

TEST_F(LocalBackendTest, KilledBackendLeavesNoDatabaseServerBehind) {
  // stop_leftover_postgres runs only after a group kill; with a 1 s grace this server is killed,
  // and the database server it left in app_dir/pg must then receive SIGINT.
  LocalBackend& b = supervise("with-postgres", 1s);
  ASSERT_TRUE(b.ensure().base);
  b.stop();
  EXPECT_EQ(read_lines(app_dir / "pg" / "stopped-by"), Lines{"INT"});
}

TEST_F(LocalBackendTest, FailuresToFindTheFilesLeaveThePhaseAlone) {
  struct Case {
    // A pointer to a member, so each case breaks exactly one location in a fresh copy of the
    // struct.
    std::function<fs::path()> BackendLocations::*location;
    const char* error;
  } cases[] = {
      {&BackendLocations::server_program, "no trobo el launcher: unavailable"},
      {&BackendLocations::schema, "no trobo l'esquema: unavailable"},
      {&BackendLocations::app_data_dir, "no trobo app_data_dir: unavailable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    // Reset on every case, because the previous case broke one of the members.
    locations = {[] { return FakeSidecar; }, [this] { return schema; }, [this] { return app_dir; }};
    locations.*c.location = unavailable;
    LocalBackend& b = supervise("phases");
    EXPECT_EQ(b.ensure().error, c.error);
    // Location failures return before the "starting" phase is set, so the phase stays empty.
    EXPECT_EQ(b.status().phase, "");
    finish();
    EXPECT_EQ(phases_seen(), Lines{});
    // Without a pids file, no server was ever started.
    EXPECT_FALSE(fs::exists(app_dir / "pids"));
  }
}

TEST_F(LocalBackendTest, ProgramThatCannotRunFailsAfterStarting) {
  // Every location resolves, but starting the program throws after "starting" has already been
  // set.
  locations.server_program = [this] { return root / "missing-server"; };
  LocalBackend& b = supervise("phases");
  // The error starts with the prefix followed by the system error's text, which names the missing
  // path.
  EXPECT_EQ(b.ensure().error.rfind("no puc arrencar el sidecar: " + (root / "missing-server").string(), 0), 0u);
  // This path sets no "failed" phase, so "starting" remains the last phase.
  EXPECT_EQ(b.status().phase, "starting");
  EXPECT_EQ(phases_seen(), Lines{"starting"});
}

TEST_F(LocalBackendTest, StartGoesOnWithoutALog) {
  // A folder where the log file should be makes open fail, and the start goes on without a log.
  fs::create_directories(app_dir / "local-backend.log");
  LocalBackend& b = supervise("phases");
  EXPECT_EQ(b.ensure().base, "http://127.0.0.1:4000");
}

TEST_F(LocalBackendTest, FirstRunIsDecidedOnceFromTheClusterVersionFile) {
  struct Case {
    bool cluster_exists;
    bool first_run;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cluster_exists);
    fs::remove_all(root);
    fs::create_directories(app_dir / "pg");
    // Only the existence of PG_VERSION decides the flag, not its content.
    if (c.cluster_exists) std::ofstream(app_dir / "pg" / "PG_VERSION") << "16\n";
    LocalBackend& b = supervise("phases");
    // The first status call decides the flag, before ensure has run.
    EXPECT_EQ(b.status().first_run, c.first_run);
    // The server creates the cluster during the first start; the run stays a first run.
    std::ofstream(app_dir / "pg" / "PG_VERSION") << "16\n";
    ASSERT_TRUE(b.ensure().base);
    EXPECT_EQ(b.status().first_run, c.first_run);
  }
  // When app_data_dir throws, the run does not count as a first run.
  locations.app_data_dir = unavailable;
  EXPECT_FALSE(supervise("phases").status().first_run);
}

}  // namespace
}  // namespace qm::shell
