/*
 * Tests parse_native_menu_spec against one full description and against copies of it that have a
 * single field removed or given the wrong type. It also checks which entry ids is_menu_event_id
 * treats as the page's own. Full is the shared base, and each refusal case starts from a fresh
 * copy, so a failure points at just the one changed field.
 */
#include "rules/native_menu.hpp"

#include <gtest/gtest.h>

namespace qm::shell {
namespace {

using nlohmann::json;

// Exercises every optional field. The null accel and checked on the help item must read as absent,
// and sep appears only where it is true.
const json Full = json::parse(R"({
  "labels": {"quit": "Quit Quillmate", "about": "About Quillmate", "someday": "kept too"},
  "app_items": [
    {"id": "nav:/settings", "label": "Settings", "accel": "CmdOrCtrl+,"},
    {"id": "act:logout", "label": "Sign out", "sep": true}
  ],
  "edit_items": [{"id": "act:toggleAutocorrect", "label": "Autocorrect", "checked": false, "sep": true}],
  "help_items": [{"id": "nav:/help", "label": "Help centre", "accel": null, "checked": null}],
  "groups": [{"label": "Databases", "items": [{"id": "nav:/collections", "label": "Collections"}]}]
})");

TEST(NativeMenu, ReadsAFullDescription) {
  auto menu = parse_native_menu_spec(Full);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->labels.at("quit"), "Quit Quillmate");
  // The count is three, not two, because a label key with no standard meaning is kept as given
  // rather than dropped.
  EXPECT_EQ(menu->labels.size(), 3u);
  ASSERT_EQ(menu->app_items.size(), 2u);
  EXPECT_EQ(menu->app_items[0].accel, "CmdOrCtrl+,");
  EXPECT_FALSE(menu->app_items[0].sep);
  EXPECT_EQ(menu->app_items[0].checked, std::nullopt);
  EXPECT_TRUE(menu->app_items[1].sep);
  ASSERT_EQ(menu->edit_items.size(), 1u);
  EXPECT_EQ(menu->edit_items[0].checked, false);
  ASSERT_EQ(menu->help_items.size(), 1u);
  EXPECT_EQ(menu->help_items[0].accel, std::nullopt);
  ASSERT_EQ(menu->groups.size(), 1u);
  EXPECT_EQ(menu->groups[0].label, "Databases");
  ASSERT_EQ(menu->groups[0].items.size(), 1u);
  EXPECT_EQ(menu->groups[0].items[0].id, "nav:/collections");
}

TEST(NativeMenu, MissingListsAreEmpty) {
  // An object holding only labels is the smallest description accepted, and every list falls back
  // to empty.
  auto menu = parse_native_menu_spec({{"labels", json::object()}});
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->app_items.empty());
  EXPECT_TRUE(menu->groups.empty());
}

TEST(NativeMenu, RefusesWhatDoesNotMatchTheStructure) {
  const std::optional<json> removed;
  struct Case {
    const char* what;
    const char* pointer;
    std::optional<json> value;  // none: the field is removed
  } cases[] = {
      {"labels missing", "/labels", removed},
      {"a label that is no text", "/labels/quit", 3},
      {"labels as a list", "/labels", json::array({"Quit"})},
      {"a list that is no array", "/app_items", json::object()},
      {"an item without id", "/app_items/0/id", removed},
      {"a label that is a number", "/app_items/0/label", 7},
      {"accel that is no text", "/app_items/0/accel", true},
      {"sep that is no boolean", "/app_items/1/sep", "yes"},
      {"sep that is null", "/app_items/1/sep", json(nullptr)},
      {"checked that is no boolean", "/edit_items/0/checked", 1},
      {"an item that is a text", "/help_items/0", "nav:/help"},
      {"a group without label", "/groups/0/label", removed},
      {"a group without items", "/groups/0/items", removed},
      {"a group with a broken item", "/groups/0/items/0", json::object({{"id", "nav:/x"}})},
  };
  // A present value overwrites the field at the pointer. An absent one erases the pointer's last
  // token from its parent, so /app_items/0/id removes the id key from the first app item.
  for (const auto& c : cases) {
    json described = Full;
    json::json_pointer at(c.pointer);
    if (c.value) described[at] = *c.value;
    else described[at.parent_pointer()].erase(at.back());
    // The null sep case must fail here, even though Full's help item shows that null is accepted
    // for accel and checked.
    EXPECT_FALSE(parse_native_menu_spec(described)) << c.what;
  }
  // Top-level values that are not objects are refused outright.
  EXPECT_FALSE(parse_native_menu_spec(3));
  EXPECT_FALSE(parse_native_menu_spec(json::array()));
  EXPECT_FALSE(parse_native_menu_spec(nullptr));
}

TEST(NativeMenu, OnlyThePagesOwnEntriesAreEvents) {
  struct Case {
    const char* id;
    bool event;
  } cases[] = {
      {"nav:/settings", true}, {"act:logout", true}, {"nav:", true},    {"act:", true},
      {"nav", false},          {"quit", false},      {"NAV:/x", false}, {"", false},
      {" nav:/x", false},
  };
  // Matching is case-sensitive and only on a prefix at position zero. A bare nav: or act: with
  // nothing after it still counts, while a leading space or a missing colon does not.
  for (const auto& c : cases) EXPECT_EQ(is_menu_event_id(c.id), c.event) << c.id;
}

}  // namespace
}  // namespace qm::shell
