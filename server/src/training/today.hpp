#pragma once
// Today's training against the goals, from counts the database keeps per local day.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm::training {

struct DayTally {
  int count = 0, successes = 0, failures = 0;
  std::map<std::string, int> byCategory;  // results whose game had a category
};

struct DayCount {
  std::string day;  // "2026-03-29"
  int count = 0;
};

// `goals` normalised; `week` the counted days of this week (Monday first); `external_done` the
// external items ticked in their current period.
nlohmann::json today_summary(const nlohmann::json& goals, const DayTally& today, const std::vector<DayCount>& week,
                             const std::set<std::string>& external_done);

}  // namespace qm::training
