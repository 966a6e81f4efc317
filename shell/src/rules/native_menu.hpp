#pragma once
// The menu bar the page describes, and which chosen entries go back to it.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm::shell {

struct NativeMenuItem {
  std::string id;  // "nav:" + a page path, or "act:" + an action
  std::string label;
  std::optional<std::string> accel;  // "CmdOrCtrl+,"
  bool sep = false;                  // a separator goes before it
  std::optional<bool> checked;       // a check-mark entry and its state
};

struct NativeMenuGroup {
  std::string label;
  std::vector<NativeMenuItem> items;
};

struct NativeMenuSpec {
  std::map<std::string, std::string> labels;  // the standard entries' localised labels
  std::vector<NativeMenuItem> app_items, help_items, edit_items;
  std::vector<NativeMenuGroup> groups;
};

// None when the value is not a menu description: labels must be an object of texts, each list an
// array of well-formed items. Missing lists are empty.
std::optional<NativeMenuSpec> parse_native_menu_spec(const nlohmann::json& description);

// Entries the page handles; the standard ones belong to the operating system.
bool is_menu_event_id(std::string_view id);

}  // namespace qm::shell
