/*
 * Applies one attempt's outcome to a training record and renders a record as the client's JSON.
 * `schedule_after_attempt` starts from `new_record` when there is none, updates the counters, then
 * derives state and due time from the current run of successes.
 */
#include "training/schedule.hpp"

#include <algorithm>

#include "training/instant.hpp"

namespace qm::training {

namespace {

constexpr int LadderDays[] = {1, 3, 7, 14, 30};
constexpr int MasteredAfter = 4;

template <class T>
nlohmann::json or_null(const std::optional<T>& v) {
  // Absent optionals become JSON null rather than being omitted.
  return v ? nlohmann::json(*v) : nlohmann::json();
}

}  // namespace

TrainingRecord new_record(std::int64_t now_ms) {
  TrainingRecord r;
  r.dueMs = now_ms;
  return r;
}

TrainingRecord schedule_after_attempt(const std::optional<TrainingRecord>& record, const AttemptResult& result, std::int64_t now_ms) {
  TrainingRecord r = record ? *record : new_record(now_ms);
  r.attempts += 1;
  if (result.success) {
    r.successes += 1;
    r.consecutiveSuccesses += 1;
  } else {
    r.failures += 1;
    r.consecutiveSuccesses = 0;
  }
  r.totalCorrectMoves += result.correctMoves;
  r.totalWrongMoves += result.wrongMoves;
  r.lastCorrectMoves = result.correctMoves;
  r.lastWrongMoves = result.wrongMoves;
  r.lastResult = result.success ? "success" : "failure";
  r.lastAttemptMs = now_ms;
  if (result.linesTrained) r.lastLinesTrained = result.linesTrained;
  if (result.linesTotal) r.lastLinesTotal = result.linesTotal;
  // Only a success can reach "mastered", since a failure has just set the run to 0; the fourth
  // success in a row is the first to qualify.
  r.state = result.success && r.consecutiveSuccesses >= MasteredAfter ? "mastered" : "learning";
  // The ladder index is the success run minus one, capped at 4: the first success waits 1 day, the
  // third 7, and the fifth and any later 30.
  const int step = std::clamp(r.consecutiveSuccesses - 1, 0, 4);
  r.dueMs = now_ms + std::int64_t(result.success ? LadderDays[step] : 1) * DayMs;
  // Only the drill state is cleared; a saved learn run survives the attempt.
  r.sessionState = nullptr;
  return r;
}

nlohmann::json record_json(const std::string& game_id, const TrainingRecord& r) {
  return {
      {"gameId", game_id},
      {"state", r.state},
      {"dueDate", iso_from_ms(r.dueMs)},
      {"attempts", r.attempts},
      {"successes", r.successes},
      {"failures", r.failures},
      {"consecutiveSuccesses", r.consecutiveSuccesses},
      {"totalCorrectMoves", r.totalCorrectMoves},
      {"totalWrongMoves", r.totalWrongMoves},
      {"lastResult", or_null(r.lastResult)},
      {"lastCorrectMoves", or_null(r.lastCorrectMoves)},
      {"lastWrongMoves", or_null(r.lastWrongMoves)},
      {"lastAttemptAt", r.lastAttemptMs ? nlohmann::json(iso_from_ms(*r.lastAttemptMs)) : nlohmann::json()},
      {"lastLinesTrained", or_null(r.lastLinesTrained)},
      {"lastLinesTotal", or_null(r.lastLinesTotal)},
      {"excluded", r.excluded},
      {"sessionState", r.sessionState},
      {"learnState", r.learnState},
  };
}

}  // namespace qm::training
