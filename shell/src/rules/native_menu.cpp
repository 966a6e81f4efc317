/*
 * Validates a JSON menu description into a NativeMenuSpec. The description has a required string
 * map of labels, three optional item lists, and optional groups, each with a label and items. Each
 * check returns none for the whole description at the first wrong value, so the caller gets either
 * a fully typed menu or nothing. is_menu_event_id tests an id for the "nav:" or "act:" prefix.
 */
#include "rules/native_menu.hpp"

namespace qm::shell {

using nlohmann::json;

namespace {

// Gives a pointer into the object, or null when the key is absent. A key present with a JSON null
// value still gives a pointer.
const json* field(const json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

std::optional<NativeMenuItem> parse_item(const json& value) {
  if (!value.is_object()) return std::nullopt;
  const json* id = field(value, "id");
  const json* label = field(value, "label");
  // id and label are both required and must be strings.
  if (!id || !id->is_string() || !label || !label->is_string()) return std::nullopt;
  NativeMenuItem item;
  item.id = id->get<std::string>();
  item.label = label->get<std::string>();
  // accel and checked treat null like an absent key, but a present sep must be a boolean, so
  // "sep": null refuses the item.
  if (const json* accel = field(value, "accel"); accel && !accel->is_null()) {
    if (!accel->is_string()) return std::nullopt;
    item.accel = accel->get<std::string>();
  }
  if (const json* sep = field(value, "sep")) {
    if (!sep->is_boolean()) return std::nullopt;
    item.sep = sep->get<bool>();
  }
  if (const json* checked = field(value, "checked"); checked && !checked->is_null()) {
    if (!checked->is_boolean()) return std::nullopt;
    item.checked = checked->get<bool>();
  }
  return item;
}

// A missing list is empty; anything else there must be an array of items.
bool parse_items(const json& parent, const char* name, std::vector<NativeMenuItem>& items) {
  const json* list = field(parent, name);
  if (!list) return true;
  if (!list->is_array()) return false;
  for (const json& value : *list) {
    auto item = parse_item(value);
    // One bad item refuses the list, and with it the whole menu.
    if (!item) return false;
    items.push_back(std::move(*item));
  }
  return true;
}

std::optional<NativeMenuGroup> parse_group(const json& value) {
  if (!value.is_object()) return std::nullopt;
  const json* label = field(value, "label");
  // Unlike the top-level lists, a group must have an items key, though its array may be empty.
  if (!label || !label->is_string() || !field(value, "items")) return std::nullopt;
  NativeMenuGroup group{label->get<std::string>(), {}};
  if (!parse_items(value, "items", group.items)) return std::nullopt;
  return group;
}

}  // namespace

std::optional<NativeMenuSpec> parse_native_menu_spec(const json& description) {
  if (!description.is_object()) return std::nullopt;
  const json* labels = field(description, "labels");
  if (!labels || !labels->is_object()) return std::nullopt;
  NativeMenuSpec menu;
  // Every label value must be a string; a single number refuses the whole menu.
  for (const auto& [key, text] : labels->items()) {
    if (!text.is_string()) return std::nullopt;
    menu.labels[key] = text.get<std::string>();
  }
  // The three top-level lists are optional, and each fills its own vector.
  if (!parse_items(description, "app_items", menu.app_items) ||
      !parse_items(description, "help_items", menu.help_items) ||
      !parse_items(description, "edit_items", menu.edit_items))
    return std::nullopt;
  // Groups are optional too, but every entry present must pass parse_group.
  if (const json* groups = field(description, "groups")) {
    if (!groups->is_array()) return std::nullopt;
    for (const json& value : *groups) {
      auto group = parse_group(value);
      if (!group) return std::nullopt;
      menu.groups.push_back(std::move(*group));
    }
  }
  return menu;
}

// A case-sensitive prefix test, so an id that is exactly "nav:" also matches.
bool is_menu_event_id(std::string_view id) { return id.starts_with("nav:") || id.starts_with("act:"); }

}  // namespace qm::shell
