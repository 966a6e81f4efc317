#include "log.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qm::log {
namespace {

using namespace std::string_literals;

TEST(Log, ControlCharactersCannotForgeEntries) {
  struct Case {
    std::string text, logged;
  } cases[] = {
      {"GET /api/games/1", "GET /api/games/1"},
      {"/x\n2026-01-01 00:00:00 info forged", "/x\\n2026-01-01 00:00:00 info forged"},
      {"a\r\tb", "a\\r\\tb"},
      {"nul\0esc\x1b[2Jdel\x7f"s, "nul\\x00esc\\x1b[2Jdel\\x7f"},
      {"back\\nslash", "back\\\\nslash"},  // a written "\n" stays told apart from a real one
      {"Caf\xc3\xa9", "Caf\xc3\xa9"},
  };
  for (const auto& c : cases) EXPECT_EQ(escape_controls(c.text), c.logged);
}

}  // namespace
}  // namespace qm::log
