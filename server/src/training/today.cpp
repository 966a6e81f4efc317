/*
 * Builds the today answer from normalised goals and the counts the route gathered: totals,
 * per-category progress, an effective count, this week's active days and the external items'
 * ticks. The effective count is capped per category only when the category goals add up exactly to
 * the daily goal; otherwise it is the plain total.
 */
#include "training/today.hpp"

#include <algorithm>

#include "training/categories.hpp"

namespace qm::training {

nlohmann::json today_summary(const nlohmann::json& goals, const DayTally& today, const std::vector<DayCount>& week,
                             const std::set<std::string>& external_done) {
  // Relies on normalised goals, where daily and every category hold integers; get<int> throws on
  // anything else.
  const int goal = goals["daily"].get<int>();
  nlohmann::json by_category = nlohmann::json::object();
  int goal_sum = 0, capped = 0;
  for (const char* cat : Categories) {
    const int cat_goal = goals["byCategory"][cat].get<int>();
    auto it = today.byCategory.find(cat);
    const int count = it == today.byCategory.end() ? 0 : it->second;
    by_category[cat] = {{"count", count}, {"goal", cat_goal}};
    // A category with no goal shows its count but enters neither the sum nor the cap.
    if (cat_goal > 0) {
      goal_sum += cat_goal;
      capped += std::min(count, cat_goal);
    }
  }
  // Surplus work in one category does not fill another's goal.
  const bool by_categories = goal_sum > 0 && goal_sum == goal;
  nlohmann::json effective = {{"count", by_categories ? capped : today.count}, {"goal", goal}};

  nlohmann::json day_keys = nlohmann::json::array();
  int week_count = 0;
  for (const DayCount& d : week) {
    week_count += d.count;
    // Listed days with a zero count add nothing and are not active days.
    if (d.count > 0) day_keys.push_back(d.day);
  }
  nlohmann::json external = nlohmann::json::array();
  for (const auto& item : goals["external"]) {
    const std::string id = item["id"];
    external.push_back({{"id", id}, {"done", external_done.contains(id)}});
  }
  return {{"count", today.count},   {"goal", goal},           {"successes", today.successes}, {"failures", today.failures},
          {"byCategory", by_category}, {"effective", effective}, {"daysPerWeek", goals["daysPerWeek"]},
          {"weekDays", day_keys.size()}, {"weekDayKeys", day_keys}, {"weekCount", week_count}, {"external", external}};
}

}  // namespace qm::training
