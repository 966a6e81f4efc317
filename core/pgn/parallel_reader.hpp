#pragma once
// Reads a PGN text in memory on several threads, with the results, game
// numbers and lines of one PgnReader over the whole text.
//
// The text is cut into pieces where a game seems to start (a tag line after a
// blank line) and each piece is read on its own. A cut can fall inside a game
// (a comment holding a blank line and a bracket): the piece before then reads
// on past it, and the piece after is read again from where that game ended.

#include <cstddef>
#include <functional>
#include <string_view>

#include "pgn/reader.hpp"

namespace qm {

// Bytes of text a thread takes at a time.
inline constexpr std::size_t PgnPieceBytes = std::size_t(64) << 10;

// Calls `each` on the calling thread for every game of `text` in order, with
// the offset where reading goes on after it. `threads` below 2 reads on the
// calling thread alone. An exception from `each` stops the reading and is
// passed on.
void read_pgn_parallel(std::string_view text, unsigned threads,
                       const std::function<void(ReadResult&&, std::size_t next_offset)>& each,
                       std::size_t piece_bytes = PgnPieceBytes);

}  // namespace qm
