#include "pgn/lexer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "pgn/next_game.hpp"

namespace qm {

namespace {

enum CharClass : unsigned char { Plain, Space, Break, Delimiter, Binary };

constexpr std::array<CharClass, 256> make_classes() {
  std::array<CharClass, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = Binary;
  table[0x7F] = Binary;
  // Ctrl-Z ends many DOS-era files; it is trailing junk, not a broken game.
  table[0x1A] = Plain;
  for (unsigned char c : {' ', '\t', '\f', '\v'}) table[c] = Space;
  table['\n'] = table['\r'] = Break;
  for (unsigned char c : {'{', '}', '(', ')', ';', '$'}) table[c] = Delimiter;
  return table;
}
constexpr std::array<CharClass, 256> Classes = make_classes();

CharClass class_of(char c) { return Classes[static_cast<unsigned char>(c)]; }

// Sixteen bytes compared at once (GCC and Clang vectors, SSE2 on x86-64).
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

Bytes16 load16(const char* p) {
  Bytes16 v;
  std::memcpy(&v, p, 16);
  return v;
}

Bytes16 splat(char c) {
  Bytes16 v;
  for (int k = 0; k < 16; ++k) v[k] = static_cast<std::uint8_t>(c);
  return v;
}

// How many of sixteen bytes pass before a control character (line breaks
// included) or a "}": 16 when none does, so a comment's body is passed over
// sixteen bytes at a time.
int comment_text_bytes(const char* p) {
  const Bytes16 v = load16(p);
  const auto hits = reinterpret_cast<Bytes16>((v < splat(' ')) | (v == splat(0x7F)) | (v == splat('}')));
  std::uint64_t halves[2];
  std::memcpy(halves, &hits, 16);
  if (halves[0]) return std::countr_zero(halves[0]) / 8;
  if (halves[1]) return 8 + std::countr_zero(halves[1]) / 8;
  return 16;
}

int count_byte(std::string_view text, char c) {
  const auto* p = text.data();
  const std::size_t size = text.size();
  const Bytes16 wanted = splat(c);
  int n = 0;
  std::size_t i = 0;
  while (i + 16 <= size) {
    // Each lane counts to at most 255 before it is summed.
    const std::size_t stop = std::min(size, i + 255 * 16);
    Bytes16 lanes = {};
    // An equal lane compares as all ones, minus -1.
    for (; i + 16 <= stop; i += 16) lanes -= reinterpret_cast<Bytes16>(load16(p + i) == wanted);
    for (int k = 0; k < 16; ++k) n += lanes[k];
  }
  for (; i < size; ++i) n += p[i] == c;
  return n;
}

// "12.", "12..." or "...": the moves carry their numbers, and most games
// write one before every move, so these never leave the lexer.
bool is_move_number(std::string_view word) {
  std::size_t i = 0;
  while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
  while (i < word.size() && word[i] == '.') ++i;
  return i == word.size();
}

constexpr std::string_view BinaryReason = "binary data in the game text";
constexpr std::string_view LongCommentReason = "comment longer than 1 MiB";
constexpr std::string_view RunawayCommentReason = "comment never closes";

}  // namespace

bool is_binary_byte(char c) { return class_of(c) == Binary; }

bool Lexer::is_blank_line(std::size_t at) const {
  while (at < text_.size() && class_of(text_[at]) == Space) ++at;
  return at < text_.size() && class_of(text_[at]) == Break;
}

std::optional<LineSpan> line_at(std::string_view text, std::size_t at, bool complete) {
  // Movetext lines run to kilobytes: memchr finds their end far faster than a byte loop.
  const char* begin = text.data() + at;
  const std::size_t rest = text.size() - at;
  const auto* lf = static_cast<const char*>(at < text.size() ? std::memchr(begin, '\n', rest) : nullptr);
  const std::size_t scan = lf ? std::size_t(lf - begin) : rest;
  if (const auto* cr = static_cast<const char*>(scan ? std::memchr(begin, '\r', scan) : nullptr)) {
    const std::size_t i = std::size_t(cr - text.data());
    if (i + 1 < text.size()) return LineSpan{i, i + 1 + (text[i + 1] == '\n')};
    if (complete) return LineSpan{i, i + 1};
    return std::nullopt;
  }
  if (lf) {
    const std::size_t i = std::size_t(lf - text.data());
    return LineSpan{i, i + 1};
  }
  if (!complete) return std::nullopt;
  return LineSpan{text.size(), text.size()};
}

int count_lines(std::string_view text) {
  // Counted sixteen bytes at a time: the reader counts the lines of every piece it hands out.
  const int feeds = count_byte(text, '\n');
  if (text.empty() || !std::memchr(text.data(), '\r', text.size())) return feeds;
  int returns = 0;  // each one a break of its own unless "\n" follows
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) ++returns;
  return feeds + returns;
}

Token Lexer::next() {
  int breaks = 0;
  const std::size_t size = text_.size();
  while (true) {
    while (at_ < size) {
      const CharClass cls = class_of(text_[at_]);
      if (cls == Space) {
        ++at_;
      } else if (cls == Break) {
        if (text_[at_] == '\r') {
          if (at_ + 1 == size && !complete_) return make(Token::NeedMore, {}, at_);
          if (at_ + 1 < size && text_[at_ + 1] == '\n') ++at_;
        }
        ++at_;
        ++line_;
        ++breaks;
      } else {
        break;
      }
    }
    if (at_ == size) return make(complete_ ? Token::End : Token::NeedMore, {}, at_);

    const std::size_t start = at_;
    const bool blank = breaks >= 2;
    const char c = text_[start];
    // Words first: moves and their numbers are most of the tokens.
    if (class_of(c) == Plain) {
      std::size_t end = start + 1;
      while (end < size && class_of(text_[end]) == Plain) ++end;
      if (end == size && !complete_) return make(Token::NeedMore, {}, at_);
      at_ = end;
      const std::string_view word = text_.substr(start, end - start);
      if (is_move_number(word)) {
        breaks = 0;
        continue;
      }
      return make(Token::Word, word, start, blank);
    }
    if (c == '(' || c == ')') {
      ++at_;
      return make(c == '(' ? Token::Open : Token::Close, text_.substr(start, 1), start, blank);
    }
    if (c == '{') return comment(start + 1);
    if (c == ';') {
      const std::size_t body = start + 1;
      std::size_t close = body;
      while (close < size && text_[close] != '\n' && text_[close] != '\r' && close - body <= MaxCommentBytes) ++close;
      if (close - body > MaxCommentBytes) return make(Token::Broken, LongCommentReason, start);
      if (close == size && !complete_) return make(Token::NeedMore, {}, at_);
      for (std::size_t i = body; i < close; ++i)
        if (is_binary_byte(text_[i])) return make(Token::Broken, BinaryReason, i);
      // The line break stays: it ends the line for the white space that follows.
      at_ = close;
      return make(Token::Comment, text_.substr(body, close - body), start);
    }
    if (c == '$') {
      std::size_t end = start + 1;
      while (end < size && text_[end] >= '0' && text_[end] <= '9') ++end;
      if (end == size && !complete_) return make(Token::NeedMore, {}, at_);
      at_ = end;
      if (end > start + 1) return make(Token::Nag, text_.substr(start + 1, end - start - 1), start, blank);
      breaks = 0;  // a lone "$" is noise
      continue;
    }
    if (c == '}') {
      ++at_;
      breaks = 0;
      continue;
    }
    return make(Token::Broken, BinaryReason, start);
  }
}

// One pass over the body finds its "}" and counts its lines.
Token Lexer::comment(std::size_t body) {
  const int first_line = line_;
  const std::size_t start = body - 1;
  const std::size_t size = text_.size();
  const std::size_t limit = std::min(size, body + MaxCommentBytes + 1);
  std::size_t i = body;
  bool blank_line = false;  // the line ending at the next break; the first holds the "{"
  while (true) {
    while (i + 16 <= limit) {
      const int n = comment_text_bytes(text_.data() + i);
      i += std::size_t(n);
      if (n < 16) break;
    }
    if (i + 16 > limit)
      while (i < limit && class_of(text_[i]) == Plain && text_[i] != '}') ++i;
    if (i == limit) break;
    const char c = text_[i];
    if (c == '}') {
      at_ = i + 1;
      return {Token::Comment, text_.substr(body, i - body), start, first_line, false};
    }
    if (c == '\n' || (c == '\r' && (i + 1 == size || text_[i + 1] != '\n'))) {
      ++line_;
      // A tag pair line after a blank line is the next game: a comment still open there never
      // closes, and reading it on would swallow every game up to a stray "}".
      if (blank_line) {
        const auto tag = tag_line_at(text_, i + 1, complete_);
        if (!tag) {
          line_ = first_line;
          return make(Token::NeedMore, {}, start);
        }
        if (*tag) {
          line_ = first_line;
          return make(Token::Broken, RunawayCommentReason, start);
        }
      }
      blank_line = is_blank_line(i + 1);
    } else if (is_binary_byte(c)) {
      return make(Token::Broken, BinaryReason, i);
    }
    ++i;
  }
  if (limit - body > MaxCommentBytes) {
    line_ = first_line;
    return make(Token::Broken, LongCommentReason, start);
  }
  if (!complete_) {
    line_ = first_line;
    return make(Token::NeedMore, {}, start);
  }
  at_ = size;
  return {Token::Comment, text_.substr(body), start, first_line, false};
}

}  // namespace qm
