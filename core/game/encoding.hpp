#pragma once
// Compact binary form of a whole game, the way a game row stores its tree.
// A move is kept as its index among the legal moves of the position before
// it; SAN, UCI, keys and numbering come back by replaying the tree.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.hpp"

namespace qm {

std::string encode_game(const Game& game);


// Nothing for bytes that are truncated, damaged or of an unknown version.
std::optional<Game> decode_game(std::string_view bytes);

// Marks a position where a line ends.
constexpr std::uint8_t NoNextMove = 255;

// A position a game reaches and the move it plays from there: what a position index keeps.
// Every played move gives one step from the position before it; every line end one step with
// NoNextMove; so does a game without moves, from its start.
struct PositionStep {
  std::uint64_t hash;
  std::int32_t moveNumber;  // of the move played from here
  std::uint8_t move;        // index among the legal moves of the position, or NoNextMove
  bool main;                // on the game's main line
  bool whiteToMove;
  bool operator==(const PositionStep&) const = default;
};
static_assert(sizeof(PositionStep) == 16, "imports keep many of them");

// Appends the steps of an encoded game without deriving its notation; false for damaged bytes.
bool game_positions(std::string_view bytes, std::vector<PositionStep>& out);

// The main line's steps in order, read only as far as `more` wants: it sees each step as it is
// read and returns false to stop there. When reading gets to the end, the last step is the game's
// end, with NoNextMove. False for damaged bytes.
bool main_line_steps(std::string_view bytes, std::vector<PositionStep>& out, const std::function<bool(const PositionStep&)>& more);

// The same bytes as encode_game for a game exactly as the PGN reader gave it, faster: its SAN, UCI
// and keys come from the replay's own functions, so they are not worked out again to be compared.
// With `steps`, its position steps are appended too, from the same replay.
std::string encode_read_game(const Game& game, std::vector<PositionStep>* steps = nullptr);

}  // namespace qm
