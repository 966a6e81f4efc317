#include "pgn/lexer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using namespace std::literals;

std::string describe(const Token& t) {
  static constexpr const char* kinds[] = {"end", "more", "broken", "comment", "(", ")", "nag", "word"};
  return std::string(kinds[t.kind]) + ":" + std::string(t.text) + "@" + std::to_string(t.line) +
         (t.after_blank_line ? "+blank" : "");
}

std::vector<std::string> lex(std::string_view text, bool complete = true) {
  Lexer lexer(text, 0, complete, 1);
  std::vector<std::string> out;
  while (true) {
    const Token t = lexer.next();
    out.push_back(describe(t));
    if (t.kind == Token::End || t.kind == Token::NeedMore || t.kind == Token::Broken) return out;
  }
}

TEST(Lexer, TokensWithLinesAndBlankLines) {
  using Tokens = std::vector<std::string>;
  const struct {
    std::string_view text;
    Tokens tokens;
  } cases[] = {
      {"1.e4 {a\nb} ; rest\r\ne5 $14 $ } (Nf3)",
       Tokens{"word:1.e4@1", "comment:a\nb@1", "comment: rest@2", "word:e5@3", "nag:14@3", "(:(@3", "word:Nf3@3",
              "):)@3", "end:@3"}},
      // "\r\n" and a lone "\r" end one line each; two breaks make a blank line.
      {"a\r\n\r\nb\r\rc\n \nd", Tokens{"word:a@1", "word:b@3+blank", "word:c@5+blank", "word:d@7+blank", "end:@7"}},
      // Move numbers standing alone are passed over; one joined to its move stays.
      {"1. e4 1... e5 12.Nf3 ... 7 1-0", Tokens{"word:e4@1", "word:e5@1", "word:12.Nf3@1", "word:1-0@1", "end:@1"}},
      {"1.\n\n[Event", Tokens{"word:[Event@3+blank", "end:@3"}},
      {"{open", Tokens{"comment:open@1", "end:@1"}},
      {"[Event \"x\"]", Tokens{"word:[Event@1", "word:\"x\"]@1", "end:@1"}},
      {"e4\x01"sv, Tokens{"word:e4@1", "broken:binary data in the game text@1"}},
      {"{a\n\0}"sv, Tokens{"broken:binary data in the game text@2"}},
      // Long comments are checked sixteen bytes at a time; what stands out still counts.
      {"{0123456789\nabcdefghij\x7F}"sv, Tokens{"broken:binary data in the game text@2"}},
      {"{0123456789abcdefghijklmn\x01}"sv, Tokens{"broken:binary data in the game text@1"}},
      {"{0123456789abcdefghijklmnopqrstu\r\nv}"sv, Tokens{"comment:0123456789abcdefghijklmnopqrstu\r\nv@1", "end:@2"}},
      {"{0123456789abcdef}e4 {}", Tokens{"comment:0123456789abcdef@1", "word:e4@1", "comment:@1", "end:@1"}},
      {"{H\xC3\xBC" "bner, 1.e4 \r\n  and more\n} x"sv, Tokens{"comment:H\xC3\xBC" "bner, 1.e4 \r\n  and more\n@1", "word:x@3", "end:@3"}},
      {"e4 \x1A", Tokens{"word:e4@1", "word:\x1A@1", "end:@1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(lex(c.text), c.tokens) << c.text;
}

TEST(Lexer, CommentsHaveALimit) {
  const std::string fits = "{" + std::string(MaxCommentBytes, 'x') + "}";
  EXPECT_EQ(lex(fits).back(), "end:@1");
  for (const std::string& over : {"{" + std::string(MaxCommentBytes + 1, 'x') + "}",
                                  "{" + std::string(MaxCommentBytes + 1, 'x'),
                                  ";" + std::string(MaxCommentBytes + 1, 'x')}) {
    EXPECT_EQ(lex(over).back(), "broken:comment longer than 1 MiB@1");
    EXPECT_EQ(lex(over, false).back(), "broken:comment longer than 1 MiB@1");
  }
}

// Whatever the cut, an unfinished text gives the tokens that are certain and
// then asks for more, never a token that more text would change.
TEST(Lexer, UnfinishedTextGivesAPrefixThenAsksForMore) {
  const std::string_view text = "12. Nf3 {clk [%clk 0:01:00]}\r\n;c\r\n(12... e5 $1) 1/2-1/2\r\n";
  const auto full = lex(text);
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    auto part = lex(text.substr(0, cut), false);
    ASSERT_TRUE(part.back().starts_with("more")) << cut;
    part.pop_back();
    ASSERT_LE(part.size(), full.size());
    EXPECT_TRUE(std::equal(part.begin(), part.end(), full.begin())) << "cut at " << cut;
  }
}

TEST(LineAt, WaitsForTheWholeBreak) {
  EXPECT_EQ(line_at("ab\ncd", 0, false)->next, 3u);
  EXPECT_EQ(line_at("ab\r\ncd", 0, false)->next, 4u);
  EXPECT_EQ(line_at("ab\rcd", 0, false)->next, 3u);
  EXPECT_FALSE(line_at("ab\r", 0, false));
  EXPECT_FALSE(line_at("ab", 0, false));
  EXPECT_EQ(line_at("ab", 0, true)->content_end, 2u);
  EXPECT_EQ(count_lines("a\r\nb\rc\nd\r"), 4);
}

TEST(CountLines, CountsEveryBreakWhateverBytesSurroundIt) {
  // Every byte value, with breaks at each offset within an eight-byte word:
  // bytes such as 0x8A or 0x0B sit one bit away from "\n".
  std::string text;
  for (int c = 0; c < 256; ++c) text += char(c);
  const int in_bytes = 2;  // "\n" once, and "\r" alone once: "\r" comes after "\n" here
  for (std::size_t at = 0; at < 9; ++at) {
    EXPECT_EQ(count_lines(std::string(at, 'x') + text), in_bytes) << at;
    EXPECT_EQ(count_lines(std::string(at, 'x') + "\n\n\x8A\x0B\n" + text), in_bytes + 3) << at;
    EXPECT_EQ(count_lines(std::string(at, '\n') + "\r\n" + text + "\r"), in_bytes + int(at) + 2) << at;
  }
  EXPECT_EQ(count_lines(""), 0);
  // Past the 255 rounds a counter lane holds before it is summed.
  EXPECT_EQ(count_lines(std::string(9000, '\n') + "x\n"), 9001);
}

}  // namespace
}  // namespace qm
