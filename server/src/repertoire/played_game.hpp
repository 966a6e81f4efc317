#pragma once
// A played game as the comparisons read it, and what people are shown of where it left a
// repertoire.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/pg.hpp"
#include "repertoire/game_walk.hpp"
#include "repertoire/task_prefs.hpp"

namespace qm::repertoire {

struct PlayedGame {
  std::int64_t id = 0;
  std::optional<std::string> white, black, result, gameType, timeControl, event;
  std::optional<std::int64_t> whiteElo, blackElo;
  std::string tree;
};

// The columns to select for played_game(), in its order.
extern const char* const PlayedColumns;
PlayedGame played_game(const db::Result& r, int row);

enum class Side { None, White, Black };

// Whose game it is: `player` (folded) when given, else the repertoire's only colour, else the
// user's names. With `names_only`, the names alone: deviations concern the user's own games.
Side user_side(const PlayedGame& g, const std::string& player, bool rep_white, bool rep_black, const TaskPrefs& prefs, bool names_only);

// A move as shown: its number, colour and SAN, and the position key before it.
struct ShownMove {
  int moveNumber = 1;
  bool isWhiteMove = true;
  std::string san, uci;
  std::string fenBefore, fenAfter;
};

// The main line's move number `ply` (1-based); nothing for damaged bytes or a ply past the end.
std::optional<ShownMove> main_line_move(const std::string& tree, int ply);
// The repertoire's moves at a deviation, in SAN.
std::vector<std::string> expected_san(const ShownMove& at, const Deviation& d);

}  // namespace qm::repertoire
