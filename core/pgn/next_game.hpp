#pragma once
// Where reading resumes after a broken game: the next tag pair line right
// after a blank line, the usual start of a game.

#include <cstddef>
#include <optional>
#include <string_view>

namespace qm {

// Whether the line at `at` is a tag pair line, white space before it allowed;
// nothing when `text` may continue and the line's end is not in it yet.
std::optional<bool> tag_line_at(std::string_view text, std::size_t at, bool complete);

// Scans text that arrives in pieces: when a call runs out of text, the next
// call gets the text from `keep_from` on with more appended.
class NextGameFinder {
 public:
  // The offset of the next game in `text`, or nothing and `keep_from`.
  // `complete` says no more text will follow.
  std::optional<std::size_t> find(std::string_view text, bool complete, std::size_t& keep_from);

 private:
  bool at_line_start_ = false;  // the fault lies inside a line, which is never a start
  bool line_blank_ = false;
  bool prev_blank_ = false;
};

}  // namespace qm
