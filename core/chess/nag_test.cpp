/*
 * Checks the NAG helpers against shared JSON cases, loaded once, where absent values are JSON
 * nulls read through maybe. The last test also pins the editor's choice lists to the table. It
 * requires each offered NAG to have a glyph and to be stored in the class of its group.
 */
#include "chess/nag.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "chess/shared_cases.hpp"

namespace qm {
namespace {

using test_support::maybe;

const nlohmann::json& cases() {
  static const nlohmann::json table = test_support::shared_cases("nags.json");
  return table;
}

NagClass class_named(const std::string& name) {
  // Any name other than quality or evaluation maps to Symbol, so a misspelt class in the table
  // reads as Symbol.
  return name == "quality" ? NagClass::Quality : name == "evaluation" ? NagClass::Evaluation : NagClass::Symbol;
}

TEST(NagGlyph, SharedCases) {
  for (const auto& c : cases().at("glyph")) EXPECT_EQ(nag_glyph(c.at("nag")), maybe<std::string>(c.at("glyph"))) << c;
}

TEST(NagClass, SharedCases) {
  for (const auto& c : cases().at("class")) {
    // Each row gives two classes because editing folds symbols into evaluation while storage keeps
    // them apart.
    EXPECT_EQ(nag_class(c.at("nag")), class_named(c.at("editing"))) << c;
    EXPECT_EQ(nag_storage_class(c.at("nag")), class_named(c.at("storage"))) << c;
  }
}

TEST(SplitNags, SharedCases) {
  for (const auto& c : cases().at("split_nags")) {
    const NagPair p = split_nags(maybe<int>(c.at("nag")), maybe<int>(c.at("nag2")));
    EXPECT_EQ(p.quality, maybe<int>(c.at("quality"))) << c;
    EXPECT_EQ(p.evaluation, maybe<int>(c.at("evaluation"))) << c;
  }
}

TEST(ToggleNag, SharedCases) {
  for (const auto& c : cases().at("toggle_nag")) {
    const NagPair p = toggle_nag(maybe<int>(c.at("nag")), maybe<int>(c.at("nag2")), c.at("toggle"));
    // The expected keys are nag and nag2 because the pair is written back as nag = quality, nag2 =
    // evaluation.
    EXPECT_EQ(p.quality, maybe<int>(c.at("result").at("nag"))) << c;
    EXPECT_EQ(p.evaluation, maybe<int>(c.at("result").at("nag2"))) << c;
  }
}

TEST(SuffixNag, SharedCases) {
  for (const auto& c : cases().at("suffix")) EXPECT_EQ(suffix_nag(c.at("text").get<std::string>()), maybe<int>(c.at("nag"))) << c;
  for (const auto& c : cases().at("split_suffix")) {
    const std::string token = c.at("token");
    const auto [san, nag] = split_suffix(token);
    EXPECT_EQ(san, c.at("san").get<std::string>()) << c;
    EXPECT_EQ(nag, maybe<int>(c.at("nag"))) << c;
  }
}

TEST(EditingGroups, SharedCasesEachChoiceWithAGlyphAndItsClass) {
  const nlohmann::json& groups = cases().at("editing_groups");
  EXPECT_EQ(std::vector<int>(QualityNags.begin(), QualityNags.end()), groups.at("quality").get<std::vector<int>>());
  EXPECT_EQ(std::vector<int>(SymbolNags.begin(), SymbolNags.end()), groups.at("symbols").get<std::vector<int>>());
  const EvaluationGroup evaluation[] = {EvalWhite, EvalEqual, EvalBlack};
  // ASSERT stops the test before indexing if the table lists a different number of evaluation
  // groups than the three here.
  ASSERT_EQ(groups.at("evaluation").size(), std::size(evaluation));
  for (std::size_t i = 0; i < std::size(evaluation); ++i) {
    EXPECT_EQ(std::vector<int>(evaluation[i].nags.begin(), evaluation[i].nags.end()), groups.at("evaluation")[i].at("nags").get<std::vector<int>>());
    EXPECT_EQ(evaluation[i].preferred, groups.at("evaluation")[i].at("default"));
  }

  // Each expectation streams the NAG it is checking, so a failure names the offending number.
  const auto offered = [](const auto& nags, NagClass storage) {
    for (int nag : nags) {
      EXPECT_EQ(nag_storage_class(nag), storage) << nag;
      EXPECT_TRUE(nag_glyph(nag)) << nag;
    }
  };
  offered(QualityNags, NagClass::Quality);
  for (const EvaluationGroup& group : evaluation) offered(group.nags, NagClass::Evaluation);
  offered(SymbolNags, NagClass::Symbol);
}

}  // namespace
}  // namespace qm
