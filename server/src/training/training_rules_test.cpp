/*
 * Checks the training rules against a shared case table and fixed cases: scheduling after
 * attempts, goal normalisation, result-body parsing, queued-answer times, instant parsing and
 * today's summary. Each test that needs a clock fixes now at one instant, so expected due times
 * and timestamps are exact.
 */
#include <gtest/gtest.h>

#include "chess/shared_cases.hpp"
#include "training/goals.hpp"
#include "training/instant.hpp"
#include "training/result_body.hpp"
#include "training/schedule.hpp"
#include "training/today.hpp"

namespace qm::training {
namespace {

using nlohmann::json;
using test_support::shared_cases;

// Loaded on first use and reused by both table-driven tests.
const json& rules() {
  static const json table = shared_cases("training_rules.json");
  return table;
}

// A stored record written as the case table writes one: only the fields that differ from new.
TrainingRecord record_from(const json& j, std::int64_t now) {
  // Starts from a new record at now, so fields the case omits keep their new values.
  TrainingRecord r = new_record(now);
  r.state = j.value("state", r.state);
  r.attempts = j.value("attempts", 0);
  r.successes = j.value("successes", 0);
  r.failures = j.value("failures", 0);
  r.consecutiveSuccesses = j.value("consecutiveSuccesses", 0);
  r.totalCorrectMoves = j.value("totalCorrectMoves", 0);
  r.totalWrongMoves = j.value("totalWrongMoves", 0);
  if (j.contains("lastResult")) r.lastResult = j["lastResult"];
  if (j.contains("lastLinesTrained")) r.lastLinesTrained = j["lastLinesTrained"];
  if (j.contains("lastLinesTotal")) r.lastLinesTotal = j["lastLinesTotal"];
  r.excluded = j.value("excluded", false);
  r.sessionState = j.value("sessionState", json());
  r.learnState = j.value("learnState", json());
  return r;
}

TEST(TrainingRules, TheScheduleFollowsTheSharedCaseTable) {
  const std::int64_t now = *ms_from_iso("2026-03-28T12:00:00.000Z");
  for (const auto& c : rules()["schedule"]) {
    std::optional<TrainingRecord> record;
    // A null start means no stored record, so the first attempt schedules from nothing.
    if (!c["start"].is_null()) record = record_from(c["start"], now);
    int step = 0;
    for (const auto& attempt : c["attempts"]) {
      // Each attempt takes the previous step's record, so later steps check the accumulated state.
      record = schedule_after_attempt(record, parse_result(attempt["result"]), now);
      const json got = record_json("7", *record);
      for (const auto& [field, want] : attempt["expect"].items()) {
        // dueInDays is checked in milliseconds against now plus whole days rather than through the
        // JSON form.
        if (field == "dueInDays")
          EXPECT_EQ(record->dueMs, now + want.get<std::int64_t>() * DayMs) << c["name"] << " step " << step;
        else
          EXPECT_EQ(got[field], want) << c["name"] << " step " << step << " field " << field;
      }
      // Every step happens at the same now, so lastAttemptAt is always that instant.
      EXPECT_EQ(got["lastAttemptAt"], "2026-03-28T12:00:00.000Z");
      ++step;
    }
  }
}

TEST(TrainingRules, GoalsNormaliseByTheSharedCaseTableAndStaySettled) {
  for (const auto& c : rules()["goals"]) {
    int made = 0;
    // Counts the ids it makes, so ids created for new items read fresh-1, fresh-2 and so on.
    auto fresh = [&] { return "fresh-" + std::to_string(++made); };
    const json got = normalize_goals(c["input"], fresh);
    if (c.contains("expect")) {
      json want = c["expect"];
      ASSERT_EQ(got["external"].size(), want["external"].size()) << c["name"];
      for (std::size_t i = 0; i < want["external"].size(); ++i) {
        // Items the table marks '<new>' only need an id with the generator's prefix; the real id
        // is then copied in so the whole-object comparison checks the rest.
        if (want["external"][i]["id"] == "<new>") {
          EXPECT_TRUE(got["external"][i]["id"].get<std::string>().starts_with("fresh-")) << c["name"] << " item " << i;
          want["external"][i]["id"] = got["external"][i]["id"];
        }
      }
      EXPECT_EQ(got, want) << c["name"];
    } else {
      // Cases without a full expectation only pin the external ids, in order.
      json ids = json::array();
      for (const auto& e : got["external"]) ids.push_back(e["id"]);
      EXPECT_EQ(ids, c["expectExternalIds"]) << c["name"];
    }
    // Read again, nothing changes: no id is made twice for one item.
    EXPECT_EQ(normalize_goals(got, [] { return std::string("again"); }), got) << c["name"];
  }
}

TEST(TrainingRules, ResultBodiesAreCheckedOnce) {
  const std::int64_t now = *ms_from_iso("2026-03-28T12:00:00.000Z");
  struct Case {
    json body;
    int status;  // 0: accepted
  } cases[] = {
      {{{"success", true}, {"correctMoves", 100000}}, 0},
      {{{"success", true}, {"correctMoves", 100001}}, 400},
      {{{"success", false}, {"wrongMoves", -1}}, 400},
      {{{"correctMoves", 1}}, 400},
      {{{"success", "yes"}}, 400},
      {{{"success", true}, {"resultId", "6F1C2A3B-0D4E-4F50-8A61-72B3C4D5E6F7"}}, 0},
      {{{"success", true}, {"resultId", "not-a-uuid"}}, 400},
      {{{"success", true}, {"resultId", 12}}, 400},
      {{{"success", true}, {"at", "2026-03-27"}}, 400},
      {{{"success", false}, {"failedLeafIds", {"12", "7"}}}, 0},
      {{{"success", false}, {"failedLeafIds", {12}}}, 400},
      {{{"success", false}, {"failedLeafIds", {"012"}}}, 400},
      {{{"success", false}, {"failedLeafIds", "12"}}, 400},
  };
  // Each body goes through all four readers; the first ApiError gives its status, and 0 means
  // every reader accepted it.
  for (const auto& c : cases) {
    int status = 0;
    try {
      parse_result(c.body);
      result_id(c.body);
      answered_at(c.body, now, std::nullopt);
      failed_leaf_ids(c.body);
    } catch (const http::ApiError& e) {
      status = e.status;
    }
    EXPECT_EQ(status, c.status) << c.body.dump();
  }
  // Result ids come back lowercased, fractional move counts are truncated, and leaf ids become a
  // PostgreSQL array literal.
  EXPECT_EQ(result_id({{"resultId", "6F1C2A3B-0D4E-4F50-8A61-72B3C4D5E6F7"}}), "6f1c2a3b-0d4e-4f50-8a61-72b3c4d5e6f7");
  EXPECT_EQ(parse_result({{"success", true}, {"correctMoves", 2.9}}).correctMoves, 2);
  EXPECT_EQ(failed_leaf_ids({{"failedLeafIds", {"12", "7"}}}), "{12,7}");
}

TEST(TrainingRules, AQueuedAnswerCountsWhenGivenOnlyInsideItsWindow) {
  const std::int64_t now = *ms_from_iso("2026-03-28T12:00:00.000Z");
  // Formats the instant answered_at settles on for a body carrying only 'at'.
  auto at = [&](const char* when, std::optional<std::int64_t> last = std::nullopt) {
    return iso_from_ms(answered_at({{"at", when}}, now, last));
  };
  EXPECT_EQ(at("2026-03-26T08:30:00.000Z"), "2026-03-26T08:30:00.000Z");
  EXPECT_EQ(at("2026-03-21T12:00:00.000Z"), "2026-03-21T12:00:00.000Z");  // exactly seven days
  // Times up to seven days back, inclusive, are kept; one millisecond earlier, or any future time,
  // becomes now.
  EXPECT_EQ(at("2026-03-21T11:59:59.999Z"), "2026-03-28T12:00:00.000Z");
  EXPECT_EQ(at("2026-03-28T12:00:00.001Z"), "2026-03-28T12:00:00.000Z");  // in the future
  // An answer stamped before `last` is not kept either and becomes now.
  EXPECT_EQ(at("2026-03-26T08:30:00.000Z", *ms_from_iso("2026-03-27T00:00:00.000Z")), "2026-03-28T12:00:00.000Z");
}

TEST(TrainingRules, InstantsReadOnlyTheFormTheClientWrites) {
  EXPECT_EQ(iso_from_ms(*ms_from_iso("2026-03-29T01:59:59.999Z")), "2026-03-29T01:59:59.999Z");
  // Milliseconds are always written with three digits, even when the input had none, and times
  // before the epoch work.
  EXPECT_EQ(iso_from_ms(*ms_from_iso("1969-12-31T23:59:59Z")), "1969-12-31T23:59:59.000Z");
  // Impossible dates, hour 24, a space instead of T, an offset instead of Z and an empty string
  // are all refused.
  for (const char* bad : {"2026-02-30T00:00:00Z", "2026-03-29T24:00:00Z", "2026-03-29 01:00:00Z", "2026-03-29T01:00:00+01:00", ""})
    EXPECT_FALSE(ms_from_iso(bad)) << bad;
}

TEST(TrainingRules, SurplusInOneCategoryDoesNotFillAnother) {
  // No daily goal is given; the expected goal of 10 shows normalisation sets it to the category
  // sum.
  json goals = normalize_goals({{"byCategory", {{"tactics", 5}, {"endgames", 5}}}, {"daysPerWeek", 4}}, [] { return std::string(); });
  // All nine results are tactics, four over that goal.
  DayTally today{.count = 9, .successes = 7, .failures = 2, .byCategory = {{"tactics", 9}}};
  // The zero-count day stays out of weekDayKeys and weekDays, while the week count sums 4 + 0 + 9
  // = 13.
  json s = today_summary(goals, today, {{"2026-03-23", 4}, {"2026-03-25", 0}, {"2026-03-28", 9}}, {});
  EXPECT_EQ(s["count"], 9);
  EXPECT_EQ(s["goal"], 10);
  EXPECT_EQ(s["effective"], (json{{"count", 5}, {"goal", 10}}));
  EXPECT_EQ(s["byCategory"]["tactics"], (json{{"count", 9}, {"goal", 5}}));
  EXPECT_EQ(s["byCategory"]["endgames"], (json{{"count", 0}, {"goal", 5}}));
  EXPECT_EQ(s["weekDayKeys"], (json{"2026-03-23", "2026-03-28"}));
  EXPECT_EQ(s["weekDays"], 2);
  EXPECT_EQ(s["weekCount"], 13);
  EXPECT_EQ(s["daysPerWeek"], 4);

  // A daily goal set alone (no category goals) takes every count.
  json plain = normalize_goals({{"daily", 6}}, [] { return std::string(); });
  // With no category goals goal_sum is 0, so effective takes the full count of 9.
  EXPECT_EQ(today_summary(plain, today, {}, {})["effective"], (json{{"count", 9}, {"goal", 6}}));
}

}  // namespace
}  // namespace qm::training
