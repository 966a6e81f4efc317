#pragma once
// Reads PGN games one by one from a file of any size, or from a text in
// memory. Memory stays bounded by the largest game accepted; a game that
// cannot be read is reported and skipped, and reading goes on with the next.

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/game.hpp"
#include "pgn/game_text.hpp"

namespace qm {

struct ReadGame {
  Game game;
  std::vector<PgnWarning> warnings;
  bool operator==(const ReadGame&) const = default;
};

struct BrokenGame {
  int gameNumber;  // counting every game of the file from 1, broken ones too
  int line;        // where the fault is, counting from 1
  std::string reason;
  bool operator==(const BrokenGame&) const = default;
};

using ReadResult = std::variant<ReadGame, BrokenGame>;

class PgnReader {
 public:
  // Reads the stream in chunks; a byte-order mark at its start is dropped,
  // and each game is decoded on its own: as UTF-8 when its bytes are valid
  // UTF-8, else as Windows-1252.
  explicit PgnReader(std::istream& in);
  // The same over a text in memory, which must outlive the reader.
  explicit PgnReader(std::string_view text);
  // The same from offset `from` of the text, on line `line`: where a game
  // starts, or where a reader of it stopped before. A byte-order mark is
  // dropped only at offset 0.
  PgnReader(std::string_view text, std::size_t from, int line);

  // Over a text in memory: the offset where the next game would start, past
  // the games read so far and the white space after them.
  std::size_t next_offset();
  // The line of that offset, once `next_offset` has been asked.
  int line() const { return line_; }

  // The next game or broken game; nothing at the end of the input.
  std::optional<ReadResult> next();

 private:
  std::string_view unread() const;
  bool read_more();
  void consume(std::size_t bytes, int line);
  void skip_white_space();
  void skip_to_next_game(std::size_t from, int line);
  ReadResult game(GameText&& text, std::string_view bytes);
  BrokenGame broken(int line, std::string_view reason);

  std::istream* in_ = nullptr;
  std::string buffer_;     // its first `size_` bytes: stream input not yet read as games
  std::size_t size_ = 0;
  std::string_view text_;  // the whole input when it is in memory
  std::size_t at_ = 0;     // start of the unread part
  int line_ = 1;           // line of `at_`
  int games_ = 0;
  std::size_t expected_moves_ = 128;  // a long game's worth before any game is read
  bool eof_ = false;
};

// Every game of a text, in order.
std::vector<ReadResult> read_pgn_text(std::string_view text);

// The first game of a text; nothing when there is none or it is broken.
std::optional<ReadGame> read_pgn_game(std::string_view text);

}  // namespace qm
