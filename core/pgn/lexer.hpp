#pragma once
// PGN movetext as tokens: comments, parentheses, NAGs and words, with line
// numbers; move numbers standing alone are passed over. Works on raw bytes: every delimiter is ASCII, so UTF-8 and
// Windows-1252 text lex alike and decoding can wait until a game is read.

#include <cstddef>
#include <optional>
#include <string_view>

namespace qm {

// A comment longer than this is junk or an attack, not annotation.
inline constexpr std::size_t MaxCommentBytes = std::size_t(1) << 20;

// Control characters other than white space: a PGN never holds them.
bool is_binary_byte(char c);

struct Token {
  enum Kind { End, NeedMore, Broken, Comment, Open, Close, Nag, Word };
  Kind kind = End;
  std::string_view text;  // comment body, NAG digits or word; the reason when Broken
  std::size_t start = 0;  // offset in the text; for Broken, where the fault is
  int line = 0;           // line of `start`
  bool after_blank_line = false;
};

// Where a line ends: `content_end` before its break, `next` after it.
struct LineSpan {
  std::size_t content_end, next;
};

// The line starting at `at`; nothing when `text` may continue and the line's
// break is not in it yet (a trailing "\r" may still be half of "\r\n").
std::optional<LineSpan> line_at(std::string_view text, std::size_t at, bool complete);

// Line breaks in `text`: "\n", "\r\n" and a lone "\r" count one each.
int count_lines(std::string_view text);

class Lexer {
 public:
  // `complete` says `text` runs to the end of the input; otherwise reaching
  // its end, even in the middle of a token, yields NeedMore. A "{" comment
  // still open at a tag pair line after a blank line is Broken there: that
  // line starts the next game.
  Lexer(std::string_view text, std::size_t at, bool complete, int line)
      : text_(text), at_(at), complete_(complete), line_(line) {}

  Token next();

 private:
  Token comment(std::size_t body);
  bool is_blank_line(std::size_t at) const;
  Token make(Token::Kind kind, std::string_view text, std::size_t start, bool blank = false) const {
    return {kind, text, start, line_, blank};
  }

  std::string_view text_;
  std::size_t at_;
  bool complete_;
  int line_;
};

}  // namespace qm
