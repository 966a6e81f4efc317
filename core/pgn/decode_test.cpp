#include "pgn/decode.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(IsValidUtf8, RejectsWhatStrictDecodersReject) {
  const struct {
    std::string_view bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain ASCII, long enough to take the eight-byte path", true},
      {"H\xC3\xBC" "bner", true},
      {"\xE2\x82\xAC", true},            // €
      {"\xF0\x9F\x98\x80", true},        // four bytes
      {"\xF4\x8F\xBF\xBF", true},        // U+10FFFF
      {"H\xFC" "bner", false},           // Latin-1 ü
      {"\xC0\xAF", false},               // overlong "/"
      {"\xE0\x80\xAF", false},           // overlong in three bytes
      {"\xED\xA0\x80", false},           // surrogate
      {"\xF4\x90\x80\x80", false},       // above U+10FFFF
      {"\xE2\x82", false},               // cut short
      {"abcdefgh\xE2\x82", false},       // cut short after a fast-path word
      {"\x80", false},                   // stray continuation
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

TEST(Windows1252, MapsEveryByte) {
  const struct {
    std::string_view bytes, text;
  } cases[] = {
      {"abc", "abc"},
      {"H\xFC" "bner", "H\u00FC" "bner"},
      {"\x80", "\u20AC"},
      {"\x8A\x9A\x9F", "\u0160\u0161\u0178"},
      {"\x93q\x94", "\u201Cq\u201D"},
      // Undefined in the code page: the C1 control of the same value.
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
      {"\xA0\xFF", "\u00A0\u00FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(windows1252_to_utf8(c.bytes), c.text) << testing::PrintToString(c.bytes);

  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  EXPECT_TRUE(is_valid_utf8(windows1252_to_utf8(all)));
}

TEST(DecodePgnBytes, Utf8AsIsElseWindows1252WithoutByteOrderMark) {
  const struct {
    std::string_view bytes, text;
  } cases[] = {
      {"[White \"H\xC3\xBC" "bner\"]", "[White \"H\u00FC" "bner\"]"},
      {"[White \"H\xFC" "bner\"]", "[White \"H\u00FC" "bner\"]"},
      {"\xEF\xBB\xBF[Event \"x\"]", "[Event \"x\"]"},
      {"\xEF\xBB\xBF[White \"H\xFC" "bner\"]", "[White \"H\u00FC" "bner\"]"},
      // Only a leading mark goes.
      {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
      // One bad byte makes the whole text Windows-1252.
      {"\xC3\xBC \xFC", "\u00C3\u00BC \u00FC"},
  };
  for (const auto& c : cases) EXPECT_EQ(decode_pgn_bytes(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace qm
