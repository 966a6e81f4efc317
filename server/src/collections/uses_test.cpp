/*
 * Unit tests for parsing uses and for the kind flags and category they give.
 */
#include "collections/uses.hpp"

#include <gtest/gtest.h>
namespace qm::collections {
namespace {

// Duplicates are dropped and input order is replaced by display order.
TEST(CollectionUses, ParsedIntoDisplayOrderWithoutRepeats) {
  EXPECT_EQ(parse_uses(http::Json{"lesson", "tactics", "reference", "tactics"}, "uses"),
            (std::vector<std::string>{"reference", "tactics", "lesson"}));
  EXPECT_TRUE(parse_uses(http::Json::array(), "uses").empty());
  // Each case must throw ApiError with status 400: an unknown name, a non-string item, a bare
  // string and an object.
  for (const http::Json& bad : {http::Json{"reference", "nonsense"}, http::Json{1}, http::Json("reference"), http::Json::object()}) {
    try {
      parse_uses(bad, "uses");
      ADD_FAILURE() << bad.dump();
    } catch (const http::ApiError& e) {
      EXPECT_EQ(e.status, 400) << bad.dump();
    }
  }
}

// Each row gives the uses and the expected flags, category and trainability; my_games with
// training is not trainable.
TEST(CollectionUses, KindFlagsAndCategory) {
  struct Case {
    std::vector<std::string> uses;
    bool repWhite, reference, model;
    std::optional<std::string> category;
    bool trainable;
  } cases[] = {
      {{}, false, false, false, std::nullopt, false},
      {{"reference"}, false, true, false, std::nullopt, false},
      {{"repertoire_white"}, true, false, false, std::nullopt, true},
      {{"model", "lesson"}, false, false, true, std::nullopt, true},
      {{"my_games", "training"}, false, false, false, std::nullopt, false},
      {{"tactics", "endgames"}, false, false, false, "tactics", true},
      {{"endgames"}, false, false, false, "endgames", true},
  };
  for (const auto& c : cases) {
    Kind k = kind_of(c.uses);
    EXPECT_EQ(k.repertoireWhite, c.repWhite);
    EXPECT_EQ(k.reference, c.reference);
    EXPECT_EQ(k.model, c.model);
    EXPECT_EQ(k.category, c.category);
    EXPECT_EQ(k.trainable(), c.trainable);
  }
}

// An empty own list falls back to the collection's defined uses.
TEST(CollectionUses, OwnUsesReplaceTheDefinedOnesUnlessEmpty) {
  std::vector<std::string> defined{"reference"}, own{"my_games"}, none;
  EXPECT_EQ(effective_uses(defined, own), own);
  EXPECT_EQ(effective_uses(defined, none), defined);
}

}  // namespace
}  // namespace qm::collections
