#pragma once
// The practice catalogue as the screen sees it: themes, and their positions
// flattened in catalogue order with a FEN each.
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct PracticeTheme {
  std::string id, category, goal;
  int level = 0;
  int count = 0;
};

struct PracticeEntry {
  std::string id;  // theme id, '-', number from 1
  std::string theme, goal, fen, moves, note;
  int level = 0;
  char side = 'w';  // the colour the user plays
};

struct PracticeCatalogue {
  std::vector<PracticeTheme> themes;
  std::vector<PracticeEntry> positions;
};

// Throws std::runtime_error naming the theme and position on any piece token,
// square, move or field that does not build a legal position.
PracticeCatalogue read_practice_catalogue(std::string_view json);

}  // namespace qm
