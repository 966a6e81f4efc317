/*
 * Checks read_tag_pair against a table of lines, comparing both whether a pair is found and the
 * exact name and raw value it returns, and checks that tag_value unescapes only what PGN escapes.
 */
#include "pgn/tag_pair.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ReadTagPair, WholeLineMustBeOneTagPair) {
  const struct {
    std::string_view line;
    // Empty for a line that must be rejected; otherwise the expected name and the value with its
    // escapes still in.
    std::optional<std::pair<std::string_view, std::string_view>> tag;
  } cases[] = {
      {R"([Event "Casual game"])", {{"Event", "Casual game"}}},
      {" \t[Round \"3.1\"]  ", {{"Round", "3.1"}}},
      {R"([White_Elo  "2700"])", {{"White_Elo", "2700"}}},
      {R"([Annotator ""])", {{"Annotator", ""}}},
      {R"([Event "say \"hi\""])", {{"Event", R"(say \"hi\")"}}},
      {R"([Site "C:\\"])", {{"Site", R"(C:\\)"}}},
      {R"([Event"x"])", std::nullopt},                // no space after the name
      {R"([Event "x" ])", std::nullopt},              // space before "]"
      {R"([Event "x"] [Site "y"])", std::nullopt},    // two on one line
      {R"([Event "x"] 1. e4)", std::nullopt},
      {R"([Event "unterminated])", std::nullopt},
      {R"([Event "a"b"])", std::nullopt},
      {R"([Event "x\"])", std::nullopt},              // the escaped quote does not close
      {R"([White-Elo "1"])", std::nullopt},
      {R"([ "x"])", std::nullopt},
      {"[%clk 0:01:00]", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto tag = read_tag_pair(c.line);
    // ASSERT stops the test on a mismatch before c.tag or tag is dereferenced below.
    ASSERT_EQ(tag.has_value(), c.tag.has_value()) << c.line;
    if (tag) {
      EXPECT_EQ(tag->name, c.tag->first) << c.line;
      EXPECT_EQ(tag->value, c.tag->second) << c.line;
    }
  }
}

TEST(TagValue, UnescapesQuotesAndBackslashes) {
  EXPECT_EQ(tag_value(R"(say \"hi\")"), R"(say "hi")");
  EXPECT_EQ(tag_value(R"(C:\\dir\n)"), R"(C:\dir\n)");  // a writer doubles backslashes; other escapes are not PGN's
  // A lone backslash at the end is kept as it stands.
  EXPECT_EQ(tag_value(R"(end\)"), R"(end\)");
}

}  // namespace
}  // namespace qm
