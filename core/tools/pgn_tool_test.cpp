// The quillmate-pgn command as a user runs it, on a small file and through a pipe.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Output {
  std::string out;
  int status;
};

// Collects the command's standard output with its standard error discarded. The status stays -1
// when popen fails.
Output run(const std::string& command) {
  Output r{"", -1};
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) r.out.append(buffer.data(), n);
  r.status = WEXITSTATUS(::pclose(pipe));
  return r;
}

// The QM_PGN_TOOL macro gives the path of the quillmate-pgn binary under test.
const std::string Tool = QM_PGN_TOOL;

TEST(PgnTool, StatsAndExportOfAFileAndAPipe) {
  const auto file = std::filesystem::temp_directory_path() / "qm-pgn-tool-test.pgn";
  // Three games, the second with an empty board, which the reader reports as broken. The others
  // give 5 and 2 moves and the comments {good} and {start}.
  std::ofstream(file) << "[Event \"a\"]\n\n1. e4 {good} e5 (1... c5 2. Nf3) 2. Nf3 1-0\n\n"
                         "[Event \"broken\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4 *\n\n"
                         "[Event \"b\"]\n\n{start} 1. d4 d5 *\n";
  const std::string stats = "{\"games\":2,\"errors\":1,\"moves\":7,\"comments\":2}\n";
  EXPECT_EQ(run(Tool + " stats " + file.string()).out, stats);
  // /dev/stdin fed by a pipe cannot be mapped, so this exercises the stream path and must give the
  // same stats.
  EXPECT_EQ(run("cat " + file.string() + " | " + Tool + " stats /dev/stdin").out, stats);

  const Output exported = run(Tool + " export " + file.string());
  EXPECT_EQ(exported.status, 0);
  const auto again = std::filesystem::temp_directory_path() / "qm-pgn-tool-test-again.pgn";
  std::ofstream(again) << exported.out;
  // Exporting the export must reproduce it byte for byte.
  EXPECT_EQ(run(Tool + " export " + again.string()).out, exported.out);

  // An unreadable file is the one failure that sets status 1.
  EXPECT_EQ(run(Tool + " stats /nonexistent/file.pgn").status, 1);
  std::filesystem::remove(file);
  std::filesystem::remove(again);
}

}  // namespace
