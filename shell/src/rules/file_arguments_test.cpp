/*
 * Builds a scratch folder of small files and one directory, then checks which arguments count as
 * openable and how relative ones resolve.
 */
#include "rules/file_arguments.hpp"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

namespace qm::shell {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class FileArguments : public ::testing::Test {
 protected:
  // The process id keeps concurrent test runs from sharing one folder.
  fs::path folder = fs::temp_directory_path() / ("qm-file-arguments-" + std::to_string(::getpid()));

  void SetUp() override {
    fs::create_directories(folder / "games");
    // Every name gets a small file, including "pgn", which has no extension at all. "x.pgn" is
    // made a directory just below, so its name alone does not pass.
    for (const char* name : {"games/a.pgn", "Game.PGN", "base.cbv", "pack.Zip", "notes.txt", "pgn"})
      std::ofstream(folder / name) << "1. e4 *";
    fs::create_directory(folder / "x.pgn");
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string at(const char* name) const { return (folder / name).string(); }
};

TEST_F(FileArguments, OpenableMeansAnExistingFileWithAGameExtension) {
  struct Case {
    const char* name;
    bool openable;
  } cases[] = {
      {"games/a.pgn", true}, {"Game.PGN", true}, {"base.cbv", true},  {"pack.Zip", true},
      {"notes.txt", false},  {"pgn", false},     {"missing.pgn", false}, {"x.pgn", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_openable(folder / c.name), c.openable) << c.name;
}

TEST_F(FileArguments, KeepsOpenableArgumentsAfterTheProgramInOrder) {
  // missing.pgn and the x.pgn directory drop out. games/a.pgn is then also placed at the front, in
  // slot 0.
  Texts args{at("Game.PGN"), at("notes.txt"), at("missing.pgn"), at("x.pgn"), at("base.cbv"), at("games/a.pgn")};
  args.insert(args.begin(), at("games/a.pgn"));  // the program's own slot is never a file to open
  EXPECT_EQ(collect_file_arguments(args, std::nullopt), (Texts{at("Game.PGN"), at("base.cbv"), at("games/a.pgn")}));
  // An empty vector has no slot 0 and gives an empty result.
  EXPECT_TRUE(collect_file_arguments({}, std::nullopt).empty());
}

TEST_F(FileArguments, RelativePathsResolveAgainstTheSecondStartsFolder) {
  Texts args{"quillmate", "games/a.pgn", at("Game.PGN"), "a.pgn"};
  // Against the outer folder, "games/a.pgn" resolves but bare "a.pgn" does not. Against "games" it
  // is the other way round. The absolute path is kept both times, and the output stays in argument
  // order.
  EXPECT_EQ(collect_file_arguments(args, folder), (Texts{at("games/a.pgn"), at("Game.PGN")}));
  EXPECT_EQ(collect_file_arguments(args, folder / "games"), (Texts{at("Game.PGN"), at("games/a.pgn")}));
}

}  // namespace
}  // namespace qm::shell
