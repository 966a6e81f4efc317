/*
 * Tests ExitPath with a LocalBackend that runs the fake sidecar from the test data. A second
 * request during a slow shutdown must not call quit again, and quit must run only after the server
 * process is gone. Without a server, quit runs at once and later starts are refused.
 */
#include "backend/exit_path.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <future>

namespace qm::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ExitPathTest : public ::testing::Test {
 protected:
  fs::path root = fs::temp_directory_path() / ("qm-exit-path-" + std::to_string(getpid()));
  fs::path app_dir = root / "app";
  LocalBackend backend{BackendLocations{[] { return fs::path(QM_SHELL_TEST_DATA) / "fake-sidecar"; },
                                        [this] { return root / "schema-full.sql"; }, [this] { return app_dir; }},
                       "0123abcd", [](const std::string&) {}};

  void TearDown() override { fs::remove_all(root); }

  pid_t server_pid() const {
    std::ifstream in(app_dir / "pids");
    // pid stays 0 when the file is missing or does not start with a number.
    pid_t pid = 0;
    in >> pid;
    return pid;
  }
};

TEST_F(ExitPathTest, SecondRequestWhileTheServerStopsChangesNothing) {
  setenv("QM_FAKE_SIDECAR", "slow-shutdown", 1);  // ends half a second after "shutdown"
  ASSERT_TRUE(backend.ensure().base);
  const pid_t server = server_pid();
  std::promise<void> ended;
  int quits = 0;
  bool server_gone_at_quit = false;
  {
    ExitPath exit(
        backend,
        [&] {
          // Signal 0 only checks whether the process exists; ESRCH means the server was gone by
          // the time quit ran.
          server_gone_at_quit = ::kill(server, 0) != 0 && errno == ESRCH;
          // A second set_value on the promise would throw, so only the first quit sets it, while
          // quits still counts every call.
          if (++quits == 1) ended.set_value();
        },
        20s);
    EXPECT_TRUE(exit.request());
    // The second SIGTERM, or a second click on close, while the first still waits.
    EXPECT_TRUE(exit.request());
    // The block closes only after quit has run; the ExitPath destructor then joins the stopping
    // thread before quits is checked.
    ended.get_future().wait();
  }
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(server_gone_at_quit);
}

TEST_F(ExitPathTest, WithoutAServerTheProgramEndsAtOnce) {
  int quits = 0;
  ExitPath exit(backend, [&] { ++quits; }, 20s);
  // With no backend, both requests return false and quit runs only once.
  EXPECT_FALSE(exit.request());
  EXPECT_FALSE(exit.request());
  EXPECT_EQ(quits, 1);
  // Nothing starts once the program is on its way out.
  EXPECT_EQ(backend.ensure().error, "el programa s'està tancant");
}

}  // namespace
}  // namespace qm::shell
