#pragma once
// Where the main window was, and where to put it again on the screens there are now.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::shell {

// Logical pixels, so the record stays valid on a screen with another scale factor. The frame's
// position, the content's size.
struct WindowGeometry {
  double x, y, w, h;
  bool maximized;
};

// None unless all five fields are there with the right types.
std::optional<WindowGeometry> parse_geometry(std::string_view json);
std::string geometry_json(const WindowGeometry& geometry);

struct Rect {
  double x, y, w, h;
};

struct Placement {
  double x, y, w, h;
  bool maximize;
};

// On the display that holds the saved window's centre, else the primary one, sized and moved to fit
// inside it; none when there is no display to use.
std::optional<Placement> restore_placement(const WindowGeometry& saved, const std::vector<Rect>& displays,
                                           std::optional<std::size_t> primary);

// What the window toolkit reports, in physical pixels.
struct WindowState {
  bool maximized, minimized, fullscreen;
  double frame_x, frame_y, content_w, content_h, scale;
};

// The record to write, or none to leave the file alone: a minimised or full-screen window says
// nothing about where it belongs, and a maximised one only flags the normal size saved before.
std::optional<WindowGeometry> geometry_to_save(const WindowState& state, const std::optional<WindowGeometry>& existing);

}  // namespace qm::shell
