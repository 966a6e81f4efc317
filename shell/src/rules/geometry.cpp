/*
 * Converts the saved window record to and from JSON. It also decides where to place the window on
 * the current displays and what to record when the window changes. restore_placement works in the
 * logical pixels that geometry_to_save produces by dividing out the scale factor.
 */
#include "rules/geometry.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace qm::shell {

namespace {

// Below these the restored window would be too small to use; the window's own minimum applies too.
constexpr double FloorWidth = 900;
constexpr double FloorHeight = 500;

// Half-open on the right and bottom, so a point on a shared edge belongs to the display that
// starts there.
bool contains(const Rect& r, double x, double y) { return r.x <= x && x < r.x + r.w && r.y <= y && y < r.y + r.h; }

}  // namespace

std::optional<WindowGeometry> parse_geometry(std::string_view json) {
  // The non-throwing parse returns a discarded value for bad text, and that value fails the object
  // test.
  auto record = nlohmann::json::parse(json, nullptr, false);
  if (!record.is_object()) return std::nullopt;
  for (const char* field : {"x", "y", "w", "h"})
    if (!record.contains(field) || !record[field].is_number()) return std::nullopt;
  if (!record.contains("maximized") || !record["maximized"].is_boolean()) return std::nullopt;
  return WindowGeometry{record["x"].get<double>(), record["y"].get<double>(), record["w"].get<double>(),
                        record["h"].get<double>(), record["maximized"].get<bool>()};
}

std::string geometry_json(const WindowGeometry& g) {
  nlohmann::ordered_json record;
  record["x"] = g.x;
  record["y"] = g.y;
  record["w"] = g.w;
  record["h"] = g.h;
  record["maximized"] = g.maximized;
  return record.dump();
}

std::optional<Placement> restore_placement(const WindowGeometry& saved, const std::vector<Rect>& displays,
                                           std::optional<std::size_t> primary) {
  double cx = saved.x + saved.w / 2;
  double cy = saved.y + saved.h / 2;
  auto found = std::find_if(displays.begin(), displays.end(), [&](const Rect& r) { return contains(r, cx, cy); });
  const Rect* display = nullptr;
  if (found != displays.end()) display = &*found;
  else if (primary && *primary < displays.size()) display = &displays[*primary];
  if (!display) return std::nullopt;

  // The display's size is also raised to the floor, so on a display 800 wide the window is still
  // 900 wide and overhangs it.
  double w = std::min(std::max(saved.w, FloorWidth), std::max(display->w, FloorWidth));
  double h = std::min(std::max(saved.h, FloorHeight), std::max(display->h, FloorHeight));
  // Keeps max_left at or above the display's left edge, as std::clamp requires. For example, x
  // 3000 on a display at 0 that is 1920 wide, with width 1280, gives max_left 640 and placed x
  // 640.
  double max_left = std::max(display->x + display->w - w, display->x);
  double max_top = std::max(display->y + display->h - h, display->y);
  return Placement{std::clamp(saved.x, display->x, max_left), std::clamp(saved.y, display->y, max_top), w, h,
                   saved.maximized};
}

std::optional<WindowGeometry> geometry_to_save(const WindowState& s, const std::optional<WindowGeometry>& existing) {
  if (s.minimized || s.fullscreen) return std::nullopt;
  if (s.maximized) {
    if (!existing) return std::nullopt;
    WindowGeometry kept = *existing;
    // Only the flag changes, so restoring later still has the normal size saved earlier.
    kept.maximized = true;
    return kept;
  }
  // Position comes from the frame and size from the content. At scale 2, content of 2560 by 1720
  // is saved as 1280 by 860.
  return WindowGeometry{s.frame_x / s.scale, s.frame_y / s.scale, s.content_w / s.scale, s.content_h / s.scale, false};
}

}  // namespace qm::shell
