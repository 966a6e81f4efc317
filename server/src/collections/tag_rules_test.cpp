/*
 * Unit tests for the tag name length rule and the colour format.
 */
#include "collections/tag_rules.hpp"

#include <gtest/gtest.h>

namespace qm::collections {
namespace {

// Sixty "é" are 120 bytes but 60 characters, so they pass; one more character fails.
TEST(TagRules, NamesCountCharactersNotBytes) {
  EXPECT_TRUE(valid_tag_name("Sicilian"));
  EXPECT_TRUE(valid_tag_name(std::string(60, 'x')));
  EXPECT_FALSE(valid_tag_name(std::string(61, 'x')));
  std::string accented;
  for (int i = 0; i < 60; ++i) accented += "é";  // two bytes each
  EXPECT_TRUE(valid_tag_name(accented));
  EXPECT_FALSE(valid_tag_name(accented + "a"));
  EXPECT_FALSE(valid_tag_name(""));
}

// The cases cover a missing '#', too few or too many digits, non-hex letters, a colour word and
// the empty string.
TEST(TagRules, ColoursAreSixHexDigits) {
  for (const char* good : {"#3b82f6", "#EF4444", "#000000"}) EXPECT_TRUE(valid_tag_color(good)) << good;
  for (const char* bad : {"3b82f6", "#3b82f", "#3b82f6a", "#gggggg", "red", ""}) EXPECT_FALSE(valid_tag_color(bad)) << bad;
}

}  // namespace
}  // namespace qm::collections
