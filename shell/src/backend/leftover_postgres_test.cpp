/*
 * Tests postmaster_pid on pid-file texts, and tests stop_leftover_postgres against a fake postgres
 * program from the test data. The fake runs through ChildProcess in a temporary cluster folder and
 * writes its pid file there. It records the signal it receives in a stopped-by file, which shows
 * whether a fast shutdown (INT) was sent or no signal at all.
 */
#include "backend/leftover_postgres.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "backend/child_process.hpp"

namespace qm::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path FakePostgres = fs::path(QM_SHELL_TEST_DATA) / "postgres";

std::string read_first_line(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

TEST(PostmasterPid, IsTheFirstLineWhenItNamesOneProcess) {
  using P = std::optional<pid_t>;
  struct Case {
    const char* file;
    P pid;
  } cases[] = {
      {"4242\n/home/u/.local/share/app/pg\n1700000000\n5440\n", P(4242)},
      {"4242", P(4242)},
      {"", std::nullopt},
      {"\n4242\n", std::nullopt},
      {"0\n", std::nullopt},
      {"-1\n", std::nullopt},
      {" 4242\n", std::nullopt},
      {"4242 \n", std::nullopt},
      {"42a\n", std::nullopt},
      {"99999999999\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(postmaster_pid(c.file), c.pid) << c.file;
}

class LeftoverPostgres : public ::testing::Test {
 protected:
  fs::path root = fs::temp_directory_path() / ("qm-leftover-postgres-" + std::to_string(getpid()));
  fs::path cluster = root / "pg";

  void SetUp() override { fs::create_directories(cluster); }
  void TearDown() override { fs::remove_all(root); }

  // A fake postgres working in `dir`, once it has written its pid file there.
  std::unique_ptr<ChildProcess> run_postgres_in(const fs::path& dir) {
    auto child = std::make_unique<ChildProcess>(std::vector<std::string>{FakePostgres.string(), dir.string()});
    // Waits at most 200 times 50 ms, about ten seconds, for a non-empty first line in the pid
    // file; after that the child is returned anyway.
    for (int i = 0; i < 200 && read_first_line(dir / "postmaster.pid").empty(); ++i) std::this_thread::sleep_for(50ms);
    return child;
  }
};

TEST_F(LeftoverPostgres, GetsAFastShutdown) {
  auto postgres = run_postgres_in(cluster);
  stop_leftover_postgres(cluster);
  EXPECT_EQ(read_first_line(cluster / "stopped-by"), "INT");
  // After SIGINT the fake ends with exit code 0, which also shows that no SIGKILL followed.
  EXPECT_EQ(postgres->wait(), "exit code 0");
}

TEST_F(LeftoverPostgres, OtherProcessesAreLeftAlone) {
  fs::path elsewhere = root / "other-pg";
  fs::create_directories(elsewhere);
  auto other = run_postgres_in(elsewhere);
  // A postgres of another cluster that took the number over, and a process that is no postgres at
  // all: this test, which a signal would end.
  for (pid_t pid : {*postmaster_pid(read_first_line(elsewhere / "postmaster.pid")), getpid()}) {
    std::ofstream(cluster / "postmaster.pid") << pid << "\n" << cluster.string() << "\n";
    stop_leftover_postgres(cluster);
  }
  // Neither pid is a postgres process working in our cluster folder, so no signal went out.
  EXPECT_FALSE(fs::exists(elsewhere / "stopped-by"));
  // The other fake is still running, so it is ended here and does not outlive the test.
  other->kill_group();
  EXPECT_EQ(other->wait(), "signal 9");
}

}  // namespace
}  // namespace qm::shell
