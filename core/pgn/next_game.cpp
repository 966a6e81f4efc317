/*
 * Finds where reading resumes after a broken game: the first tag pair line that follows a blank
 * line. The finder's three flags carry the line state between calls, so text fed in pieces gives
 * the same offset as text fed whole.
 */
#include "pgn/next_game.hpp"

#include "chess/white_space.hpp"
#include "pgn/game_text.hpp"
#include "pgn/lexer.hpp"
#include "pgn/tag_pair.hpp"

namespace qm {

std::optional<bool> tag_line_at(std::string_view text, std::size_t at, bool complete) {
  std::size_t i = at;
  while (i < text.size() && is_white_space(text[i]) && text[i] != '\n' && text[i] != '\r') ++i;
  // Any other first character settles the answer without waiting for the line's end; a line of
  // only white space so far goes on to line_at.
  if (i < text.size() && text[i] != '[') return false;
  const auto span = line_at(text, at, complete);
  if (!span) {
    // A line this long is no tag pair; waiting for its end would buffer it all.
    if (text.size() - at > MaxGameBytes) return false;
    return std::nullopt;
  }
  return read_tag_pair(text.substr(at, span->content_end - at)).has_value();
}

std::optional<std::size_t> NextGameFinder::find(std::string_view text, bool complete, std::size_t& keep_from) {
  for (std::size_t i = 0; i < text.size();) {
    if (at_line_start_) {
      at_line_start_ = false;
      line_blank_ = true;
      if (prev_blank_) {
        const auto start = tag_line_at(text, i, complete);
        // The line's end has not arrived: keep_from marks this line start and at_line_start_ is
        // set again, so the next call rechecks it at offset 0.
        if (!start) {
          keep_from = i;
          at_line_start_ = true;
          return std::nullopt;
        }
        if (*start) return i;
      }
    }
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 == text.size() && !complete) {
        keep_from = i;  // maybe half of "\r\n"
        return std::nullopt;
      }
      // "\r\n" is one break, a lone '\r' another, so "\r\r" gives a blank line between.
      i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
      prev_blank_ = line_blank_;
      at_line_start_ = true;
      continue;
    }
    if (!is_white_space(c)) line_blank_ = false;
    ++i;
  }
  keep_from = text.size();
  return std::nullopt;
}

}  // namespace qm
