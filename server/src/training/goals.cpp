/*
 * Rebuilds a stored goals record into one bounded shape, whatever the client sent. Every lookup
 * goes through `field`, which yields null for a missing key or a non-object. Every number goes
 * through `floored`, so bad input becomes 0 rather than an error. External items take an id from
 * `new_id` when their own id is unusable or already used.
 */
#include "training/goals.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "training/categories.hpp"

namespace qm::training {

namespace {

constexpr std::size_t MaxNameChars = 60;
constexpr std::size_t MaxIdBytes = 100;
constexpr int MaxExternalTarget = 100'000;
constexpr int MaxDaysPerWeek = 7;

// A number floored into lo…hi; anything else is 0.
long long floored(const nlohmann::json& v, long long lo, long long hi) {
  if (!v.is_number()) return 0;
  const double d = std::floor(v.get<double>());
  return static_cast<long long>(std::clamp(d, double(lo), double(hi)));
}

const nlohmann::json& field(const nlohmann::json& object, const char* name) {
  // A static null, so the returned reference stays valid after the call and chained lookups on
  // missing keys keep yielding null.
  static const nlohmann::json none;
  if (!object.is_object()) return none;
  auto it = object.find(name);
  return it == object.end() ? none : *it;
}

// The first `n` characters of UTF-8 text.
std::string first_chars(const std::string& text, std::size_t n) {
  std::size_t i = 0;
  // Each pass steps over one lead byte and all its continuation bytes (10xxxxxx). A two-byte
  // character such as é therefore counts once, and the cut never splits a character.
  for (std::size_t chars = 0; i < text.size() && chars < n; ++chars) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

}  // namespace

nlohmann::json normalize_goals(const nlohmann::json& stored, const std::function<std::string()>& new_id) {
  nlohmann::json by_category = nlohmann::json::object();
  long long sum = 0;
  for (const char* cat : Categories) {
    const long long goal = floored(field(field(stored, "byCategory"), cat), 0, MaxCategoryGoal);
    by_category[cat] = goal;
    sum += goal;
  }
  const long long max_daily = MaxCategoryGoal * static_cast<long long>(std::size(Categories));
  // With category goals of 30 and 20, the daily goal is 50 whatever was stored. The stored daily
  // value is used only when every category is 0.
  const long long daily = sum > 0 ? std::min(sum, max_daily) : floored(field(stored, "daily"), 0, max_daily);

  nlohmann::json external = nlohmann::json::array();
  std::set<std::string> seen;
  const nlohmann::json& items = field(stored, "external");
  if (items.is_array()) {
    for (const auto& item : items) {
      if (!item.is_object()) continue;
      if (external.size() == MaxExternalItems) break;
      const nlohmann::json& id = field(item, "id");
      const bool keep = id.is_string() && !id.get_ref<const std::string&>().empty() &&
                        id.get_ref<const std::string&>().size() <= MaxIdBytes && !seen.contains(id.get<std::string>());
      // An id from `new_id` is also recorded as seen, so a later item carrying that same text gets
      // a fresh one.
      const std::string kept_id = keep ? id.get<std::string>() : new_id();
      seen.insert(kept_id);
      const nlohmann::json& name = field(item, "name");
      external.push_back({
          {"id", kept_id},
          {"name", name.is_string() ? first_chars(name.get<std::string>(), MaxNameChars) : std::string()},
          {"target", floored(field(item, "target"), 0, MaxExternalTarget)},
          {"period", field(item, "period") == "weekly" ? "weekly" : "daily"},
      });
    }
  }
  return {{"byCategory", by_category},
          {"daily", daily},
          {"daysPerWeek", floored(field(stored, "daysPerWeek"), 0, MaxDaysPerWeek)},
          {"external", external}};
}

}  // namespace qm::training
