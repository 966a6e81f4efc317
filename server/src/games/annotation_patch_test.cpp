/*
 * Tests that annotation_patch keeps absent, null and set fields apart, reads drawings in their
 * JSON shape, and refuses each malformed field with a 400.
 */
#include "games/annotation_patch.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::games {
namespace {

using Json = http::Json;

// Patch is an optional of an optional: an empty outer means absent, an outer holding nullopt means
// clear, and both holding a value means set. An empty comment string is a value, not a clear.
TEST(AnnotationPatch, AbsentNullAndValuesStayApart) {
  const AnnotationPatch p = annotation_patch(Json{{"nag", 1}, {"nag2", nullptr}, {"commentAfter", ""}, {"clk", 5400},
                                                  {"commentColors", {{"before", "#ef4444"}, {"after", nullptr}}}});
  EXPECT_EQ(p.nag, std::optional(std::optional(1)));
  EXPECT_EQ(p.nag2, Patch<int>(std::in_place, std::nullopt));
  EXPECT_FALSE(p.nag3.has_value());
  EXPECT_FALSE(p.commentBefore.has_value());
  EXPECT_EQ(p.commentAfter, std::optional(std::optional<std::string>("")));
  EXPECT_EQ(p.clk, std::optional(std::optional(5400)));
  using Slot = std::pair<std::string, std::optional<std::string>>;
  auto slots = p.commentColors;
  // Sorted first because the slots follow the JSON object's iteration order.
  std::sort(slots.begin(), slots.end());
  EXPECT_EQ(slots, (std::vector<Slot>{{"after", std::nullopt}, {"before", "#ef4444"}}));
}

TEST(AnnotationPatch, ReadsDrawingsInTheirJsonShape) {
  const AnnotationPatch p =
      annotation_patch(Json::parse(R"({"boardAnnotations": {"arrows": [["e2", "e4", "#34c759"]], "squares": {"d5": "#eb4034"}}})"));
  // Both levels must hold: the key was present and it was not null.
  ASSERT_TRUE(p.boardAnnotations && *p.boardAnnotations);
  const Drawings& d = **p.boardAnnotations;
  EXPECT_EQ(d.arrows, (std::vector<MarkedArrow>{{"e2", "e4", "#34c759"}}));
  EXPECT_EQ(d.squares, (std::vector<MarkedSquare>{{"d5", "#eb4034"}}));
  const auto cleared = annotation_patch(Json{{"boardAnnotations", nullptr}}).boardAnnotations;
  // A null boardAnnotations gives a present patch with no drawings, which clears them.
  EXPECT_TRUE(cleared && !*cleared);
}

TEST(AnnotationPatch, RefusesMalformedFields) {
  // Each body breaks one rule, e.g. a NAG of 0, a fractional NAG, a clock one past 8640000, a
  // colour word, or an arrow with two entries.
  const char* bodies[] = {
      R"({"nag": 0})",
      R"({"nag2": -3})",
      R"({"nag3": "!"})",
      R"({"nag": 1.5})",
      R"({"clk": -1})",
      R"({"clk": 8640001})",
      R"({"commentBefore": 7})",
      R"({"commentColors": {"middle": "#ef4444"}})",
      R"({"commentColors": {"after": "red"}})",
      R"({"commentColors": ["before"]})",
      R"({"boardAnnotations": {"arrows": [["e2", "e4"]]}})",
      R"({"boardAnnotations": {"arrows": [["e2", "i4", "#fff000"]]}})",
      R"({"boardAnnotations": {"squares": {"z9": "#eb4034"}}})",
      R"({"boardAnnotations": {"squares": {"d5": 3}}})",
      R"({"boardAnnotations": []})",
  };
  // Each body must throw ApiError with status 400. If it does not throw, the test fails.
  for (const char* body : bodies) {
    try {
      annotation_patch(Json::parse(body));
      ADD_FAILURE() << "accepted " << body;
    } catch (const http::ApiError& e) {
      EXPECT_EQ(e.status, 400) << body;
    }
  }
  // One byte over MaxCommentBytes is enough to refuse.
  EXPECT_THROW(annotation_patch(Json{{"commentAfter", std::string(MaxCommentBytes + 1, 'x')}}), http::ApiError);
}

}  // namespace
}  // namespace qm::games
