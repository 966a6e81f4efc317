/*
 * Checks the JSON record in both directions, the choice of display and the fitting into it, and
 * which window states get saved.
 */
#include "rules/geometry.hpp"

#include <gtest/gtest.h>

namespace qm::shell {
namespace {

// Compares field by field so a failure names both the field and the case. A mismatch in presence
// returns from this helper before any field is read.
void expect_geometry(const std::optional<WindowGeometry>& got, const std::optional<WindowGeometry>& want,
                     const std::string& what) {
  ASSERT_EQ(got.has_value(), want.has_value()) << what;
  if (!want) return;
  EXPECT_EQ(got->x, want->x) << what;
  EXPECT_EQ(got->y, want->y) << what;
  EXPECT_EQ(got->w, want->w) << what;
  EXPECT_EQ(got->h, want->h) << what;
  EXPECT_EQ(got->maximized, want->maximized) << what;
}

// Key order and extra keys do not matter. A missing field, a number given as a string, 0 as the
// flag, null, an array, truncated text and empty text are all refused.
TEST(Geometry, ParsesOnlyACompleteRecord) {
  using G = std::optional<WindowGeometry>;
  struct Case {
    const char* json;
    G geometry;
  } cases[] = {
      {R"({"x":10,"y":-20.5,"w":1280,"h":860,"maximized":false})", G({10, -20.5, 1280, 860, false})},
      {R"({"maximized":true,"h":1,"w":2,"y":3,"x":4,"extra":"kept out"})", G({4, 3, 2, 1, true})},
      {R"({"x":10,"y":20,"w":1280,"h":860})", std::nullopt},
      {R"({"x":"10","y":20,"w":1280,"h":860,"maximized":false})", std::nullopt},
      {R"({"x":10,"y":20,"w":1280,"h":860,"maximized":0})", std::nullopt},
      {R"({"x":null,"y":20,"w":1280,"h":860,"maximized":false})", std::nullopt},
      {R"([10,20,1280,860,false])", std::nullopt},
      {R"({"x":10,"y":20,"w":1280,"h":8)", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) expect_geometry(parse_geometry(c.json), c.geometry, c.json);
}

TEST(Geometry, WritesTheFieldsInOrderAndReadsThemBack) {
  WindowGeometry g{-1920, 40.5, 1280, 860, true};
  // Whole numbers are written with ".0", and the keys come out in the order they were set.
  EXPECT_EQ(geometry_json(g), R"({"x":-1920.0,"y":40.5,"w":1280.0,"h":860.0,"maximized":true})");
  expect_geometry(parse_geometry(geometry_json(g)), g, "round trip");
}

// Laptop spans x from 0 up to 1920, and Right begins exactly at that edge.
const Rect Laptop{0, 0, 1920, 1080};
const Rect Right{1920, 0, 2560, 1440};

// Traced cases. "second display gone" has its centre at x 3640, which lies on neither display, so
// primary Laptop takes it and x is pulled back to 1920 - 1280 = 640. "pushed back" centres at
// 1640, 930 on Laptop and moves to 640, 220. "larger than the display" shrinks to 1920 by 1080 at
// 0, 0. "display smaller than the floor" gets the 900 by 500 floor at 0, 0. The last case's centre
// x 1920 lies in Right, so x rises to 1920.
TEST(Geometry, RestoresOnTheDisplayHoldingTheCentreOrThePrimary) {
  using P = std::optional<Placement>;
  struct Case {
    const char* what;
    WindowGeometry saved;
    std::vector<Rect> displays;
    std::optional<std::size_t> primary;
    P placement;
  } cases[] = {
      {"fits as saved", {100, 50, 1280, 860, false}, {Laptop, Right}, 0, P({100, 50, 1280, 860, false})},
      {"second display by its centre", {2000, 100, 1280, 860, true}, {Laptop, Right}, 0,
       P({2000, 100, 1280, 860, true})},
      {"second display gone: primary, inside it", {3000, 100, 1280, 860, false}, {{-1920, 0, 1920, 1080}, Laptop}, 1,
       P({640, 100, 1280, 860, false})},
      {"centre off every display, no primary", {3000, 100, 1280, 860, false}, {Laptop}, std::nullopt, std::nullopt},
      {"no display at all", {100, 50, 1280, 860, false}, {}, 0, std::nullopt},
      {"primary out of range", {3000, 100, 1280, 860, false}, {Laptop}, 5, std::nullopt},
      {"too narrow and too low", {100, 50, 400, 300, false}, {Laptop}, 0, P({100, 50, 900, 500, false})},
      {"larger than the display", {-50, -30, 2000, 1500, false}, {Laptop}, 0, P({0, 0, 1920, 1080, false})},
      {"pushed back from the far edges", {1000, 500, 1280, 860, false}, {Laptop}, 0, P({640, 220, 1280, 860, false})},
      {"display smaller than the floor", {0, 0, 1280, 860, false}, {{0, 0, 800, 480}}, 0, P({0, 0, 900, 500, false})},
      {"centre on the right edge belongs to the next display", {1280, 0, 1280, 860, false}, {Laptop, Right}, 0,
       P({1920, 0, 1280, 860, false})},
  };
  // The field checks run only when a placement is expected. A case expecting none stops after the
  // presence check.
  for (const auto& c : cases) {
    auto got = restore_placement(c.saved, c.displays, c.primary);
    ASSERT_EQ(got.has_value(), c.placement.has_value()) << c.what;
    if (!got) continue;
    EXPECT_EQ(got->x, c.placement->x) << c.what;
    EXPECT_EQ(got->y, c.placement->y) << c.what;
    EXPECT_EQ(got->w, c.placement->w) << c.what;
    EXPECT_EQ(got->h, c.placement->h) << c.what;
    EXPECT_EQ(got->maximize, c.placement->maximize) << c.what;
  }
}

// The maximised case returns the earlier record with its flag set and ignores the reported 1920 by
// 1080. Without an earlier record, nothing is written.
TEST(Geometry, SavesOnlyANormalWindowsPlace) {
  using G = std::optional<WindowGeometry>;
  // Plays the record already saved, for the cases that pass it as existing.
  const G earlier = WindowGeometry{10, 20, 1300, 900, false};
  struct Case {
    const char* what;
    WindowState state;
    G existing;
    G saved;
  } cases[] = {
      {"normal", {false, false, false, 100, 60, 1280, 860, 1}, earlier, G({100, 60, 1280, 860, false})},
      {"scale 2 halves", {false, false, false, 200, 120, 2560, 1720, 2}, std::nullopt, G({100, 60, 1280, 860, false})},
      {"maximised keeps the normal size", {true, false, false, 0, 0, 1920, 1080, 1}, earlier,
       G({10, 20, 1300, 900, true})},
      {"maximised with nothing saved", {true, false, false, 0, 0, 1920, 1080, 1}, std::nullopt, std::nullopt},
      {"minimised", {false, true, false, 100, 60, 1280, 860, 1}, earlier, std::nullopt},
      {"full screen", {false, false, true, 0, 0, 1920, 1080, 1}, earlier, std::nullopt},
  };
  for (const auto& c : cases) expect_geometry(geometry_to_save(c.state, c.existing), c.saved, c.what);
}

}  // namespace
}  // namespace qm::shell
