/*
 * Checks clocks_to_text on e4 e5 Nf3. 5400 s becomes "W130". 3723 s (1:02:03) becomes "B102",
 * added after the existing comment with a space. Annotations that end up empty are removed, while
 * the ones still holding a third NAG stay. A second run finds no clocks and converts nothing.
 */
#include "games/clock_text.hpp"

#include <gtest/gtest.h>

#include "game/test_tree.hpp"

namespace qm::games {
namespace {

// Annotations carrying only a clock and a third NAG, so tests can see which parts survive.
CbAnnotations clock_and_nag3(std::optional<int> clk, std::optional<int> nag3) {
  CbAnnotations cb;
  cb.clk = clk;
  cb.nag3 = nag3;
  return cb;
}

TEST(ClockText, MovesEachClockIntoItsCommentWithTheSideLetter) {
  test_support::Tree t;
  const NodeId e4 = t.add(NoNode, "e4"), e5 = t.add(e4, "e5"), nf3 = t.add(e5, "Nf3");
  t.node(e4).cbAnnotations = clock_and_nag3(5400, std::nullopt);
  t.node(e5).cbAnnotations = clock_and_nag3(3723, 146);
  t.node(e5).commentAfter = "solid";

  EXPECT_EQ(clocks_to_text(t.game, "W", "B"), 2);
  EXPECT_EQ(t.node(e4).commentAfter, "W130");
  EXPECT_FALSE(t.node(e4).cbAnnotations.has_value());
  EXPECT_EQ(t.node(e5).commentAfter, "solid B102");
  EXPECT_EQ(t.node(e5).cbAnnotations, clock_and_nag3(std::nullopt, 146));
  EXPECT_FALSE(t.node(nf3).commentAfter.has_value());
  EXPECT_EQ(clocks_to_text(t.game, "W", "B"), 0);
}

}  // namespace
}  // namespace qm::games
