#pragma once
// The spaced-repetition rule: what one finished attempt does to a game's training record.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace qm::training {

constexpr std::int64_t DayMs = 86'400'000;
constexpr int MaxMoveCount = 100'000;

struct TrainingRecord {
  std::string state = "new";  // "new", "learning", "mastered"
  std::int64_t dueMs = 0;
  int attempts = 0, successes = 0, failures = 0, consecutiveSuccesses = 0;
  std::int64_t totalCorrectMoves = 0, totalWrongMoves = 0;
  std::optional<std::string> lastResult;
  std::optional<int> lastCorrectMoves, lastWrongMoves;
  std::optional<std::int64_t> lastAttemptMs;
  std::optional<int> lastLinesTrained, lastLinesTotal;
  bool excluded = false;
  nlohmann::json sessionState, learnState;  // null when none
};

struct AttemptResult {
  bool success = false;
  int correctMoves = 0, wrongMoves = 0;
  std::optional<int> linesTrained, linesTotal;
};

TrainingRecord new_record(std::int64_t now_ms);

// 1, 3, 7, 14 then 30 days after successive successes; one day after a failure. Mastered at the
// fourth success in a row, learning again at any failure. A finished attempt ends a saved drill.
TrainingRecord schedule_after_attempt(const std::optional<TrainingRecord>& record, const AttemptResult& result, std::int64_t now_ms);

// The record as the client reads it, with `gameId`.
nlohmann::json record_json(const std::string& game_id, const TrainingRecord& record);

}  // namespace qm::training
