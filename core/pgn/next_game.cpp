#include "pgn/next_game.hpp"

#include "chess/white_space.hpp"
#include "pgn/game_text.hpp"
#include "pgn/lexer.hpp"
#include "pgn/tag_pair.hpp"

namespace qm {

namespace {

enum Answer { No, Yes, Undecided };

Answer game_start(std::string_view text, std::size_t at, bool complete) {
  std::size_t i = at;
  while (i < text.size() && is_white_space(text[i]) && text[i] != '\n' && text[i] != '\r') ++i;
  if (i < text.size() && text[i] != '[') return No;
  const auto span = line_at(text, at, complete);
  if (!span) {
    // A line this long is no tag pair; waiting for its end would buffer it all.
    return text.size() - at > MaxGameBytes ? No : Undecided;
  }
  return read_tag_pair(text.substr(at, span->content_end - at)) ? Yes : No;
}

}  // namespace

std::optional<std::size_t> NextGameFinder::find(std::string_view text, bool complete, std::size_t& keep_from) {
  for (std::size_t i = 0; i < text.size();) {
    if (at_line_start_) {
      at_line_start_ = false;
      line_blank_ = true;
      if (prev_blank_) {
        const auto start = game_start(text, i, complete);
        if (start == Undecided) {
          keep_from = i;
          at_line_start_ = true;
          return std::nullopt;
        }
        if (start == Yes) return i;
      }
    }
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 == text.size() && !complete) {
        keep_from = i;  // maybe half of "\r\n"
        return std::nullopt;
      }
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
