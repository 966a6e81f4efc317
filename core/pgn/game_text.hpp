#pragma once
// One game read from the front of a PGN text, by the reading rules the whole
// program shares: tag pairs, then movetext whose comments, variations and
// NAGs attach to the moves; a token that is not a legal move is skipped.
// Works on raw bytes (see lexer.hpp); the caller decodes the strings.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.hpp"

namespace qm {

// Hostile-input bounds: past them a game is refused, not read.
inline constexpr std::size_t MaxVariationDepth = 256;
inline constexpr std::size_t MaxGameItems = 100'000;  // moves, tag pairs, skipped tokens: each
inline constexpr std::size_t MaxGameBytes = std::size_t(16) << 20;  // the reader refuses a longer game unread

// What the reader passed over or mended in a game it kept: a token skipped
// because it is not a legal move, or a FEN tag read by the repair rule.
struct PgnWarning {
  int line;
  std::string token;        // the token skipped, or the FEN tag's value as written
  std::string repair = {};  // what was mended; empty for a skipped token
  bool operator==(const PgnWarning&) const = default;
};

struct GameText {
  enum class Status {
    Game,
    Empty,     // no tag pair and no move: junk between games
    NeedMore,  // the text ends inside the game and more may follow
    Broken,
  };
  Status status = Status::Empty;
  // Game and Empty: the bytes read, where the next game starts.
  // Broken: where the fault is; reading resumes beyond it.
  std::size_t end = 0;
  int end_line = 0;  // line of `end`
  Game game;
  std::vector<PgnWarning> warnings;
  std::string reason;  // why it is Broken
};

// `complete` says `text` runs to the end of the input; line numbers count
// from `first_line`, the line `text` starts on. Room is made for
// `expected_moves` moves up front: growing a vector of nodes costs more than
// reading them.
GameText read_game_text(std::string_view text, bool complete, int first_line, std::size_t expected_moves = 0);

}  // namespace qm
