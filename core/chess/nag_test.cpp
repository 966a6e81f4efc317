#include "chess/nag.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {
namespace {

TEST(NagClass, EditingHasTwoSlotsStorageHasThree) {
  const struct {
    int nag;
    NagClass editing, storage;
  } cases[] = {
      {1, NagClass::Quality, NagClass::Quality},        {6, NagClass::Quality, NagClass::Quality},
      {0, NagClass::Evaluation, NagClass::Symbol},      {7, NagClass::Evaluation, NagClass::Symbol},
      {9, NagClass::Evaluation, NagClass::Symbol},      {10, NagClass::Evaluation, NagClass::Evaluation},
      {21, NagClass::Evaluation, NagClass::Evaluation}, {22, NagClass::Evaluation, NagClass::Symbol},
      {43, NagClass::Evaluation, NagClass::Symbol},     {44, NagClass::Evaluation, NagClass::Evaluation},
      {45, NagClass::Evaluation, NagClass::Evaluation}, {46, NagClass::Evaluation, NagClass::Symbol},
      {146, NagClass::Evaluation, NagClass::Symbol},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nag_class(c.nag), c.editing) << c.nag;
    EXPECT_EQ(nag_storage_class(c.nag), c.storage) << c.nag;
  }
}

TEST(NagGlyph, KnownRowsAndGaps) {
  const struct {
    int nag;
    std::string_view glyph;
  } cases[] = {
      {1, "!"},
      {6, "?!"},
      {7, "\u25A1"},
      {14, "\u2A72"},
      {15, "\u2A71"},
      {16, "\u00B1"},
      {17, "\u2213"},
      // Real minus signs, not hyphens.
      {18, "+\u2212"},
      {19, "\u2212+"},
      {44, "=/\u221E"},
      {45, "\u221E/="},
      {23, "\u2A00"},
      {33, "\u27F3"},
      {133, "\u21C6"},
      {142, "\u2313"},
      {146, "N"},
      {147, "\u00D7"},
  };
  for (const auto& c : cases) EXPECT_EQ(nag_glyph(c.nag), c.glyph) << c.nag;
  for (int missing : {0, 8, 9, 11, 12, 20, 21, 24, 46, 139, 143, 148, 255, -1})
    EXPECT_FALSE(nag_glyph(missing).has_value()) << missing;
}

TEST(SuffixNag, ExactGlyphsOnly) {
  EXPECT_EQ(suffix_nag("!"), 1);
  EXPECT_EQ(suffix_nag("?"), 2);
  EXPECT_EQ(suffix_nag("!!"), 3);
  EXPECT_EQ(suffix_nag("??"), 4);
  EXPECT_EQ(suffix_nag("!?"), 5);
  EXPECT_EQ(suffix_nag("?!"), 6);
  for (std::string_view other : {"", "!!!", "e4!", "+", "$1"}) EXPECT_FALSE(suffix_nag(other)) << other;
}

TEST(SplitSuffix, StripsLongestTrailingGlyph) {
  const struct {
    std::string_view token, san;
    std::optional<int> nag;
  } cases[] = {
      {"e4", "e4", std::nullopt}, {"e4!", "e4", 1},    {"Nf3?", "Nf3", 2},      {"Qxf7+!!", "Qxf7+", 3},
      {"Kh1??", "Kh1", 4},        {"O-O!?", "O-O", 5}, {"e8=Q#?!", "e8=Q#", 6}, {"d4!!!", "d4!", 3},
  };
  for (const auto& c : cases) {
    const auto [san, nag] = split_suffix(c.token);
    EXPECT_EQ(san, c.san) << c.token;
    EXPECT_EQ(nag, c.nag) << c.token;
  }
}

TEST(SplitNags, SortsStoredValuesIntoSlots) {
  const struct {
    std::optional<int> nag, nag2, quality, evaluation;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {1, 16, 1, 16},
      {16, 1, 1, 16},
      {std::nullopt, 5, 5, std::nullopt},
      {13, std::nullopt, std::nullopt, 13},
      {2, 4, 2, std::nullopt},
      {14, 36, std::nullopt, 14},
  };
  for (const auto& c : cases) {
    const NagPair p = split_nags(c.nag, c.nag2);
    EXPECT_EQ(p.quality, c.quality);
    EXPECT_EQ(p.evaluation, c.evaluation);
  }
}

TEST(ToggleNag, SetsReplacesOrClearsItsOwnSlot) {
  const struct {
    std::optional<int> nag, nag2;
    int n;
    std::optional<int> quality, evaluation;
  } cases[] = {
      {1, std::nullopt, 1, std::nullopt, std::nullopt},  // "!" again removes it
      {1, 10, 16, 1, 16},                                // "±" replaces "=" and keeps "!"
      {std::nullopt, 10, 2, 2, 10},
      {16, 1, 16, 1, std::nullopt},  // slots swapped in storage
      {16, 1, 5, 5, 16},
      {3, 14, 36, 3, 36},  // symbols share the evaluation slot
      {std::nullopt, std::nullopt, 44, std::nullopt, 44},
  };
  for (const auto& c : cases) {
    const NagPair p = toggle_nag(c.nag, c.nag2, c.n);
    EXPECT_EQ(p.quality, c.quality) << c.n;
    EXPECT_EQ(p.evaluation, c.evaluation) << c.n;
  }
}

TEST(EditingGroups, EveryChoiceHasAGlyphAndTheRightSlot) {
  for (int nag : QualityNags) {
    EXPECT_EQ(nag_storage_class(nag), NagClass::Quality) << nag;
    EXPECT_TRUE(nag_glyph(nag)) << nag;
  }
  for (const EvaluationGroup& group : {EvalWhite, EvalEqual, EvalBlack}) {
    EXPECT_NE(std::find(group.nags.begin(), group.nags.end(), group.preferred), group.nags.end());
    for (int nag : group.nags) {
      EXPECT_EQ(nag_storage_class(nag), NagClass::Evaluation) << nag;
      EXPECT_TRUE(nag_glyph(nag)) << nag;
    }
  }
  for (int nag : SymbolNags) {
    EXPECT_EQ(nag_storage_class(nag), NagClass::Symbol) << nag;
    EXPECT_TRUE(nag_glyph(nag)) << nag;
  }
}

}  // namespace
}  // namespace qm
