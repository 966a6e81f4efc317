#pragma once
// A PGN comment split into text for people and the commands tools embed in
// it: [%clk], [%eval], [%csl] and [%cal].

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.hpp"

namespace qm {

struct CommentContent {
  std::optional<std::string> text;  // without any "[%...]" command; none when nothing is left
  std::optional<int> clk;
  std::optional<Eval> eval;  // the last readable [%eval]
  std::vector<MarkedSquare> squares;
  std::vector<MarkedArrow> arrows;
};

// "[%eval 0.17]" is 17 centipawns, "[%eval #-3]" mate in 3 for Black; a
// search depth after a comma ("0.17,23") is ignored. Colours are the letter
// written before each square, upper-cased.
CommentContent read_comment(std::string_view comment);

}  // namespace qm
