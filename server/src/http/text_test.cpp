/*
 * Checks is_clean_text against well-formed text, broken UTF-8 and NUL, and checks that utf8_prefix
 * backs off to a character boundary.
 */
#include "http/text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qm::http {
namespace {

using namespace std::string_literals;

TEST(Text, CleanMeansWellFormedUtf8WithoutNul) {
  // The last two are U+FFFF and U+10FFFF, the highest three-byte and four-byte code points that
  // char_length still accepts.
  for (const std::string ok : {""s, "plain"s, "Caf\xc3\xa9"s, "\xe2\x82\xac"s, "\xf0\x9f\x98\x80"s, "\xef\xbf\xbf"s, "\xf4\x8f\xbf\xbf"s})
    EXPECT_TRUE(is_clean_text(ok)) << ok;
  for (const std::string bad : {
           "\xff\xfe"s,          // never in UTF-8
           "\xc3"s,              // cut short
           "\xc0\xaf"s,          // overlong "/"
           "\xe0\x80\xaf"s,      // overlong, three bytes
           "\xed\xa0\x80"s,      // a surrogate
           "\xf4\x90\x80\x80"s,  // past U+10FFFF
           "\x80"s,              // a lone continuation
           "a\0b"s,              // NUL
       })
    EXPECT_FALSE(is_clean_text(bad)) << testing::PrintToString(bad);
}

TEST(Text, PrefixNeverEndsInsideACharacter) {
  const std::string s = "ab\xc3\xa9\xf0\x9f\x98\x80";  // a b é 😀
  struct Case {
    std::size_t max;
    std::string expected;
  } cases[] = {{100, s}, {8, s}, {7, "ab\xc3\xa9"}, {5, "ab\xc3\xa9"}, {4, "ab\xc3\xa9"}, {3, "ab"}, {2, "ab"}, {0, ""}};
  for (const auto& c : cases) EXPECT_EQ(utf8_prefix(s, c.max), c.expected) << c.max;
}

}  // namespace
}  // namespace qm::http
