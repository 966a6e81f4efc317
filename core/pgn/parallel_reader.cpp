#include "pgn/parallel_reader.hpp"

#include "chess/white_space.hpp"

namespace qm {

namespace detail {

std::size_t next_pgn_cut(std::string_view text, std::size_t from) {
  for (std::size_t at = from; (at = text.find("\n[", at)) != std::string_view::npos; ++at) {
    std::size_t start = at;  // the line ending at `at` is blank when only white space precedes it back to a line end
    while (start > 0 && text[start - 1] != '\n' && is_white_space(text[start - 1])) --start;
    if (start > 0 && text[start - 1] == '\n') return at + 1;
  }
  return text.size();
}

}  // namespace detail

void read_pgn_parallel(std::string_view text, unsigned threads,
                       const std::function<void(ReadResult&&, std::size_t next_offset)>& each, std::size_t piece_bytes) {
  const std::function<ReadGame(ReadGame&&)> as_read = [](ReadGame&& game) { return std::move(game); };
  read_pgn_parallel<ReadGame>(text, threads, as_read, each, piece_bytes);
}

}  // namespace qm
