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
  std::optional<std::string> white, black, result, gameType, timeControl, event, startingFen;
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

// A move as shown: its number, colour, SAN and UCI, and the position keys around it.
struct ShownMove {
  int moveNumber = 1;
  bool isWhiteMove = true;
  std::string san, uci;
  std::string fenBefore, fenAfter;
  std::vector<std::string> expectedSan;  // at a deviation, the repertoire's moves there
};

// The main line's move `ply` (1-based), replayed from the game's start along `main` (its main
// line's steps); nothing past the end. With `d`, the repertoire's moves there too.
std::optional<ShownMove> main_line_move(const PlayedGame& g, const std::vector<PositionStep>& main, int ply, const Deviation* d = nullptr);

}  // namespace qm::repertoire
