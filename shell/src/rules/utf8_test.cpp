/*
 * Checks that valid_utf8 costs each invalid run exactly one replacement, and that decode_utf8 and
 * encode_utf8 invert each other on valid input.
 */
#include "rules/utf8.hpp"

#include <gtest/gtest.h>

namespace qm::shell {
namespace {

// For overlong, surrogate and out-of-range forms the second-byte bound fails at once. The lead
// becomes one U+FFFD, and each orphaned continuation then becomes its own U+FFFD.
TEST(Utf8, ReplacesEachMaximalInvalidSubsequenceOnce) {
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xE2\x99\x9E \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x99\x9E \xF0\x9F\x98\x80"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"\xC3", "\xEF\xBF\xBD"},                          // cut short at the end
      {"\xE2\x99" "x", "\xEF\xBF\xBD" "x"},              // a truncated sequence is one replacement
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},          // overlong '/'
      {"\xE0\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
      {"\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(valid_utf8(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

TEST(Utf8, DecodesCodePoints) {
  EXPECT_EQ(decode_utf8("\xC2\x9F\xF0\x9F\x98\x80"), U"\u009F\U0001F600");
  EXPECT_EQ(encode_utf8(U"\u009F\U0001F600"), "\xC2\x9F\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace qm::shell
