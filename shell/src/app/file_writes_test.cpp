/*
 * Exercises save_new_file and replace_file in a fresh folder under the system temp directory,
 * removed after each test. The tests check how taken names are numbered, that saves of one name
 * running at once each claim a distinct file, and that a replace leaves either only the new
 * content or, on failure, the old entry with no temporary file beside it.
 */
#include "app/file_writes.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace qm::shell {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
  // Binary mode, so the contents come back byte for byte.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FileWrites : public ::testing::Test {
 protected:
  // One folder per process id, so separate test processes never share it; tests within one process
  // reuse it, which relies on TearDown emptying it each time.
  fs::path folder = fs::temp_directory_path() / ("qm-file-writes-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path().filename().string());
    // Sorted so comparisons do not depend on the order the directory is listed in.
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(FileWrites, SavesUnderTheFirstFreeNameAndKeepsWhatWasThere) {
  EXPECT_EQ(save_new_file(folder, "game.pgn", "first"), folder / "game.pgn");
  EXPECT_EQ(save_new_file(folder, "game.pgn", "second"), folder / "game (2).pgn");
  EXPECT_EQ(save_new_file(folder, "game.pgn", "third"), folder / "game (3).pgn");
  EXPECT_EQ(read_text(folder / "game.pgn"), "first");
  EXPECT_EQ(read_text(folder / "game (2).pgn"), "second");
  // A folder or a link that leads nowhere takes the name too: writing through a link lands elsewhere.
  fs::create_directory(folder / "a.pgn");
  fs::create_symlink(folder / "nowhere", folder / "b.pgn");
  EXPECT_EQ(save_new_file(folder, "a.pgn", "x"), folder / "a (2).pgn");
  EXPECT_EQ(save_new_file(folder, "b.pgn", "x"), folder / "b (2).pgn");
  // The dangling link's target is still absent, so nothing was written through b.pgn.
  EXPECT_FALSE(fs::exists(folder / "nowhere"));
}

TEST_F(FileWrites, SavesOfOneNameAtOnceEachGetAFileOfTheirOwn) {
  constexpr int Saves = 8;
  std::vector<fs::path> written(Saves);
  std::vector<std::thread> savers;
  for (int i = 0; i < Saves; ++i)
    savers.emplace_back([&, i] { written[i] = save_new_file(folder, "game.pgn", "save " + std::to_string(i)); });
  for (std::thread& t : savers) t.join();
  // Eight distinct paths means no two threads claimed the same name; the O_EXCL create in
  // write_new is what guarantees this.
  EXPECT_EQ(std::set<fs::path>(written.begin(), written.end()).size(), std::size_t(Saves));
  for (int i = 0; i < Saves; ++i) EXPECT_EQ(read_text(written[i]), "save " + std::to_string(i));
}

TEST_F(FileWrites, ReplacingLeavesOnlyTheNewContentOrTheOldOnFailure) {
  std::ofstream(folder / "chosen.pgn") << "old content, longer than the new";
  replace_file(folder / "chosen.pgn", "new");
  EXPECT_EQ(read_text(folder / "chosen.pgn"), "new");
  // Only the one name remains: the temporary .part file was renamed over chosen.pgn, not left
  // beside it.
  EXPECT_EQ(names(), std::vector<std::string>{"chosen.pgn"});

  // A folder with something in it cannot be replaced by a file: it stays, and nothing is left beside it.
  fs::create_directories(folder / "kept" / "inside");
  // Renaming a file onto a non-empty folder fails, so replace_file unlinks its temporary file and
  // throws.
  EXPECT_THROW(replace_file(folder / "kept", "x"), std::runtime_error);
  EXPECT_TRUE(fs::exists(folder / "kept" / "inside"));
  EXPECT_EQ(names(), (std::vector<std::string>{"chosen.pgn", "kept"}));
}

}  // namespace
}  // namespace qm::shell
