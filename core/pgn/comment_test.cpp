#include "pgn/comment.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ReadComment, FirstValidClock) {
  const struct {
    std::string_view comment;
    std::optional<int> clk;
  } cases[] = {
      {"[%clk 1:02:03.9]", 3723},
      {"[%clk 0:00:59]", 59},
      {" [%clk 0:02:58] ", 178},
      {"[%clk 0:01:00]]", 60},
      {"[%clk ]", std::nullopt},
      {"[%clk\t\n12:5:7]", 12 * 3600 + 5 * 60 + 7},
      {"[%clk 100:00:00]", 360000},
      {"[%clk 0:03:00] [%clk 0:02:00]", 180},
      // Malformed commands are skipped, not fatal.
      {"[%clk 0:123:00] [%clk 0:02:00]", 120},
      {"[%clk0:01:00] [%clk 0:00:30]", 30},
      {"[%clk 0:01:00.] [%clk 0:00:30]", 30},
      {"[%clk 0:01:00 ]", std::nullopt},
      {"[%clk 0:01]", std::nullopt},
      {"[%clk 0:01:100]", std::nullopt},
      {"[%clk 99999999999:00:00]", std::nullopt},
      {"[%emt 0:00:05]", std::nullopt},
      {"[%clk 0:01:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(read_comment(c.comment).clk, c.clk) << c.comment;
}

TEST(ReadComment, TextDropsCommandsAndTidiesSpace) {
  const struct {
    std::string_view comment;
    std::optional<std::string> text;
  } cases[] = {
      {"[%clk 0:03:00]", std::nullopt},
      {" [%clk 0:03:00]\n[%eval 0.17] ", std::nullopt},
      {"", std::nullopt},
      {"Good move [%clk 0:03:00]", "Good move"},
      {"  a\t\tb [%eval 1.2]c\n d ", "a b c d"},
      {"x[%csl Ga4,Rb5]y", "x y"},
      {"open [% bracket", "open [% bracket"},
      {"[%clk 0:01:00]]", "]"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_comment(c.comment).text, c.text) << c.comment;
}

TEST(ReadComment, TextWithoutCommands) {
  const struct {
    std::string_view comment;
    std::optional<std::string> text;
  } cases[] = {
      {" Strong move ", "Strong move"},
      {"[%clk 0:03:00]", std::nullopt},
      {"Idea [%eval 0.5] [%csl Ra1]\n then [%cal Ge2e4] more", "Idea then more"},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(read_comment(c.comment).text, c.text) << c.comment;
}

TEST(ReadComment, Clock) {
  EXPECT_EQ(read_comment("[%clk 1:02:03.9]").clk, 3723);
  EXPECT_EQ(read_comment("x [%eval 1.0]").clk, std::nullopt);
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
  for (const auto& c : cases) {
    const auto eval = read_comment(c.comment).eval;
    ASSERT_TRUE(eval) << c.comment;
    EXPECT_EQ(eval->cp, c.cp) << c.comment;
    EXPECT_EQ(eval->mate, c.mate) << c.comment;
  }
  for (std::string_view bad : {"[%eval]", "[%eval ]", "[%eval abc]", "[%eval 1.]", "[%eval #]", "[%eval 12345678]",
                               "[%eval 0.5 x]", "[%evaluation 0.5]", "[%eval 0.5"})
    EXPECT_EQ(read_comment(bad).eval, std::nullopt) << bad;
}

TEST(ReadComment, SquaresAndArrows) {
  const CommentContent c = read_comment("[%csl Ra1, gb2,Yz9,Bh8,Q,Gc3c4] [%cal Ge2e4,Rd1h5,Ge2,Xa1a9] [%csl Gd4]");
  EXPECT_EQ(c.squares, (std::vector<MarkedSquare>{{"a1", "R"}, {"b2", "G"}, {"h8", "B"}, {"d4", "G"}}));
  EXPECT_EQ(c.arrows, (std::vector<MarkedArrow>{{"e2", "e4", "G"}, {"d1", "h5", "R"}}));
  EXPECT_EQ(c.text, std::nullopt);
}

}  // namespace
}  // namespace qm
