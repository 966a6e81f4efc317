/*
 * Tests read_comment in three parts. Clock and text results are checked against cases from a
 * shared JSON file. Evaluations are checked for rounding, mate scores, a trailing depth and
 * malformed forms. Square and arrow marks are checked with unreadable entries dropped.
 */
#include "pgn/comment.hpp"

#include <gtest/gtest.h>

#include "chess/shared_cases.hpp"

namespace qm {
namespace {

// The clock and the text; the cases are shared with the client's reader.
TEST(ReadComment, SharedClockAndTextCases) {
  // Each case gives a comment together with its expected text and clock.
  for (const auto& c : test_support::shared_cases("clocks.json").at("parse_clock_comment")) {
    const CommentContent read = read_comment(c.at("comment").get<std::string>());
    EXPECT_EQ(read.text, test_support::maybe<std::string>(c.at("text"))) << c;
    EXPECT_EQ(read.clk, test_support::maybe<int>(c.at("clk"))) << c;
  }
}

TEST(ReadComment, EvalFromWhitesSide) {
  const struct {
    std::string_view comment;
    std::optional<int> cp, mate;
  } cases[] = {
      {"[%eval 0.17]", 17, std::nullopt},
      {"[%eval -1.5]", -150, std::nullopt},
      {"[%eval +2]", 200, std::nullopt},
      {"[%eval -0.05]", -5, std::nullopt},
      {"[%eval 0.175]", 18, std::nullopt},
      {"[%eval -0.125]", -13, std::nullopt},
      {"[%eval 0.17,23]", 17, std::nullopt},  // search depth after the comma
      {"[%eval #3]", std::nullopt, 3},
      {"[%eval #-3]", std::nullopt, -3},
      {"[%eval 0.3] [%eval 0.4]", 40, std::nullopt},
  };
  // A third fraction digit rounds the value. For 0.175, the fraction 17 gets 1 more, giving 18.
  // For -0.125, 12 gets 1 more before the sign, giving -13. When a comment holds two evals, the
  // last one wins.
  for (const auto& c : cases) {
    const auto eval = read_comment(c.comment).eval;
    ASSERT_TRUE(eval) << c.comment;
    EXPECT_EQ(eval->cp, c.cp) << c.comment;
    EXPECT_EQ(eval->mate, c.mate) << c.comment;
  }
  // 12345678 has eight digits, past the seven digits_value allows. In "0.5 x" text trails the
  // number. "[%eval 0.5" has no closing bracket.
  for (std::string_view bad : {"[%eval]", "[%eval ]", "[%eval abc]", "[%eval 1.]", "[%eval #]", "[%eval 12345678]",
                               "[%eval 0.5 x]", "[%evaluation 0.5]", "[%eval 0.5"})
    EXPECT_EQ(read_comment(bad).eval, std::nullopt) << bad;
}

TEST(ReadComment, SquaresAndArrows) {
  // Yz9 fails on its square and Q has none. Gc3c4 is too long for a square, Ge2 is too short for
  // an arrow, and Xa1a9 has a bad target. The space in ", gb2" is trimmed, and g becomes G.
  const CommentContent c = read_comment("[%csl Ra1, gb2,Yz9,Bh8,Q,Gc3c4] [%cal Ge2e4,Rd1h5,Ge2,Xa1a9] [%csl Gd4]");
  EXPECT_EQ(c.squares, (std::vector<MarkedSquare>{{"a1", "R"}, {"b2", "G"}, {"h8", "B"}, {"d4", "G"}}));
  EXPECT_EQ(c.arrows, (std::vector<MarkedArrow>{{"e2", "e4", "G"}, {"d1", "h5", "R"}}));
  EXPECT_EQ(c.text, std::nullopt);
}

}  // namespace
}  // namespace qm
