/*
 * Tests ChildProcess against real programs run through /bin/sh and /usr/bin/head. The cases cover
 * exit and signal statuses, standard error merged into standard output, input before and after the
 * program ends, killing a whole process group, the SIGPIPE disposition a child gets, and the error
 * a missing program throws. all_output drains the output until read_output returns empty, and each
 * test does this before wait.
 */
#include "backend/child_process.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

namespace qm::shell {
namespace {

std::string all_output(ChildProcess& child) {
  std::string output;
  // The loop stops at the first empty chunk, which read_output returns only once no process holds
  // the pipe open any more.
  for (std::string chunk; !(chunk = child.read_output()).empty();) output += chunk;
  return output;
}

// Gone, or a zombie waiting for whoever inherited it.
bool ends_soon(pid_t pid) {
  // Polls up to 100 times, 50 ms apart, so it gives up after about five seconds.
  for (int i = 0; i < 100; ++i) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The process name sits in parentheses and may itself contain spaces or ')', so the state
    // letter is looked for after the last ')'.
    std::size_t name_end = stat.rfind(')');
    // A missing stat file leaves the text empty, so rfind gives npos and the process counts as
    // gone; state Z counts as ended.
    if (name_end == std::string::npos || stat.compare(name_end, 3, ") Z") == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(ChildProcess, StatusNamesTheExitCodeOrTheSignal) {
  struct Case {
    const char* script;
    const char* status;
  } cases[] = {
      {"exit 0", "exit code 0"},
      {"exit 3", "exit code 3"},
      {"kill -9 $$", "signal 9"},
      {"kill -TERM $$", "signal 15"},
  };
  for (const auto& c : cases) {
    // Each case gets its own child, and its output is drained before wait.
    ChildProcess child({"/bin/sh", "-c", c.script});
    all_output(child);
    EXPECT_EQ(child.wait(), c.status) << c.script;
  }
}

TEST(ChildProcess, OutputAndErrorArriveAsOneStream) {
  ChildProcess child({"/bin/sh", "-c", "echo out; echo err >&2; echo out again"});
  EXPECT_EQ(all_output(child), "out\nerr\nout again\n");
  EXPECT_EQ(child.wait(), "exit code 0");
}

TEST(ChildProcess, InputReachesTheProgramAndFailsOnceItHasEnded) {
  ChildProcess child({"/usr/bin/head", "-n", "1"});
  EXPECT_TRUE(child.write_stdin("shutdown\n"));
  EXPECT_EQ(all_output(child), "shutdown\n");
  EXPECT_EQ(child.wait(), "exit code 0");
  // A closed pipe: the write fails instead of a SIGPIPE ending the test.
  EXPECT_FALSE(child.write_stdin("shutdown\n"));
}

TEST(ChildProcess, KillReachesEveryProcessOfTheGroup) {
  // The shell prints the pid of the background sleep and then waits for it, so the sleep is a
  // second process in the same group.
  ChildProcess child({"/bin/sh", "-c", "sleep 60 & echo $!; wait"});
  // std::stoi stops at the trailing newline of the echoed pid.
  pid_t background = std::stoi(child.read_output());
  child.kill_group();
  EXPECT_EQ(child.wait(), "signal 9");
  // Without the group kill the sleep would run for 60 seconds; here it must be gone or a zombie
  // within about five.
  EXPECT_TRUE(ends_soon(background));
}

TEST(ChildProcess, ProgramKeepsTheDefaultActionForABrokenPipe) {
  ChildProcess child({"/bin/sh", "-c", "exec grep SigIgn /proc/self/status"});
  std::string line = all_output(child);
  ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
  // Skipping 7 characters passes "SigIgn:", strtoull skips the whitespace after it, and the mask
  // is parsed as hexadecimal.
  unsigned long long ignored = std::strtoull(line.c_str() + 7, nullptr, 16);
  // Bit SIGPIPE - 1 of the mask is set only when SIGPIPE is ignored.
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u);
}

TEST(ChildProcess, MissingProgramThrowsWithItsPath) {
  try {
    ChildProcess child({"/nonexistent/quillmate-server", "local"});
    FAIL() << "started";
  } catch (const std::system_error& e) {
    // The exception message must name the path of the program that could not be started.
    EXPECT_NE(std::string(e.what()).find("/nonexistent/quillmate-server"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace qm::shell
