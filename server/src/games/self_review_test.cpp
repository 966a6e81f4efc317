/*
 * Checks clean_answers: filled members and items survive, while empty strings, false, empty lists
 * and nulls vanish, and each malformed shape in the refused list throws.
 */
#include "games/self_review.hpp"

#include <gtest/gtest.h>

namespace qm::games {
namespace {

using Json = http::Json;

TEST(SelfReview, KeepsOnlyFilledMembersAndItems) {
  const Json in = Json::parse(R"({
    "feeling": {"choice": "upsAndDowns", "text": "", "done": false, "choices": []},
    "areas": {"choices": ["tactics", "myOpening"], "done": true},
    "plan": {"text": "", "choice": null},
    "errors": {"text": "Missed 23...Rxe3"}
  })");
  // "plan" is missing from the expected output because every one of its members was empty or null.
  EXPECT_EQ(clean_answers(in), Json::parse(R"({
    "feeling": {"choice": "upsAndDowns"},
    "areas": {"choices": ["tactics", "myOpening"], "done": true},
    "errors": {"text": "Missed 23...Rxe3"}
  })"));
}

TEST(SelfReview, RefusesWhatIsNotAnAnswer) {
  // One byte over MaxAnswerText, so the size limit is hit right at its edge.
  const std::string long_text(MaxAnswerText + 1, 'x');
  const Json refused[] = {
      Json::array(),
      Json{{"plan", "just text"}},
      Json{{"plan", {{"text", 5}}}},
      Json{{"plan", {{"done", "yes"}}}},
      Json{{"plan", {{"choices", "tactics"}}}},
      Json{{"plan", {{"choices", {1, 2}}}}},
      Json{{"plan", {{"mood", "fine"}}}},
      Json{{"plan", {{"text", long_text}}}},
      Json{{"", {{"text", "x"}}}},
  };
  // The first 60 characters of the input are printed to show which case failed.
  for (const auto& answers : refused) EXPECT_THROW(clean_answers(answers), http::ApiError) << answers.dump().substr(0, 60);
}

}  // namespace
}  // namespace qm::games
