/*
 * Checks prefix removal on plain strings and byte replacement on whole paths.
 */
#include "rules/display_path.hpp"

#include <gtest/gtest.h>

namespace qm::shell {
namespace {

// Only the two prefixes, and only at the very start, are removed. An ordinary UNC path, a "\?\"
// inside a path, POSIX text and empty text pass through unchanged.
TEST(DisplayPath, DropsTheExtendedLengthPrefix) {
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {R"(\\?\UNC\server\share\game.pgn)", R"(\\server\share\game.pgn)"},
      {R"(\\?\C:\Users\ana\game.pgn)", R"(C:\Users\ana\game.pgn)"},
      {R"(\\server\share\game.pgn)", R"(\\server\share\game.pgn)"},
      {R"(C:\?\x)", R"(C:\?\x)"},
      {"/home/ana/game.pgn", "/home/ana/game.pgn"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(display_path_text(c.text), c.shown) << c.text;
}

TEST(DisplayPath, ReplacesBytesThatAreNoText) {
  // A lone 0xE9 is not valid UTF-8 and becomes U+FFFD, while the valid two-byte sequence on the
  // next line is kept.
  EXPECT_EQ(display_path("/home/ana/g\xE9.pgn"), "/home/ana/g\xEF\xBF\xBD.pgn");
  EXPECT_EQ(display_path("/home/ana/caf\xC3\xA9.pgn"), "/home/ana/caf\xC3\xA9.pgn");
}

}  // namespace
}  // namespace qm::shell
