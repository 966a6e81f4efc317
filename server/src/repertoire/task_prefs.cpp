/*
 * Reads a user's stored preferences into TaskPrefs. Every value is type-checked and kept within
 * range, and anything missing, wrong or out of range falls back to a default. Player names from
 * three lists are folded into one, which is_users_name matches against.
 */
#include "repertoire/task_prefs.hpp"

#include <algorithm>
#include <cmath>

#include "players/name_rule.hpp"

namespace qm::repertoire {

namespace {

// Missing keys, non-numbers, NaN and infinities all give nothing, so the caller's fallback
// applies.
std::optional<double> number(const http::Json& prefs, const char* key) {
  const auto it = prefs.find(key);
  if (it == prefs.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

int floored(const http::Json& prefs, const char* key, int fallback, int lo, int hi) {
  const auto v = number(prefs, key);
  // Floors before clamping: 2.7 gives 2 and 75 with a ceiling of 60 gives 60.
  return v ? int(std::clamp(std::floor(*v), double(lo), double(hi))) : fallback;
}

bool flag(const http::Json& prefs, const char* key, bool fallback) {
  const auto it = prefs.find(key);
  // A value that is not a boolean, such as a 1 or a "true" string, keeps the fallback.
  return it != prefs.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Known values only; none known means all five.
std::array<bool, 5> types(const http::Json& prefs, const char* key) {
  std::array<bool, 5> out{};
  const auto it = prefs.find(key);
  if (it != prefs.end() && it->is_array())
    for (const auto& v : *it)
      for (std::size_t i = 0; i < out.size(); ++i)
        if (v.is_string() && v.get<std::string>() == TimeClassNames[i]) out[i] = true;
  // An empty list, or one with only unknown names, selects all five classes.
  if (std::none_of(out.begin(), out.end(), [](bool b) { return b; })) out.fill(true);
  return out;
}

}  // namespace

TaskPrefs task_prefs(const http::Json& prefs) {
  TaskPrefs p;
  // Anything other than a JSON object yields all the defaults.
  if (!prefs.is_object()) return p;
  // A depth below 1 leaves the default; larger values are floored and capped at 50.
  if (const auto depth = number(prefs, "repMoveDepth"); depth && *depth >= 1) p.moveDepth = int(std::min(std::floor(*depth), 50.0));
  p.minElo = floored(prefs, "repTaskMinElo", 0, 0, 4000);
  p.myColorOnly = flag(prefs, "repTaskMyColorOnly", false);
  p.reviewTypes = types(prefs, "repTaskGameTypes");
  p.reviewImport = flag(prefs, "repTaskReviewImport", true);
  p.deviationMine = flag(prefs, "repTaskDeviationMine", false);
  p.deviationTheirs = flag(prefs, "repTaskDeviationTheirs", false);
  p.deviationMaxMove = floored(prefs, "repTaskDeviationMaxMove", 20, 0, 60);
  p.deviationTypes = types(prefs, "repTaskDeviationGameTypes");
  // Names from all three keys go into one list, duplicates included.
  for (const char* key : {"myPlayerNames", "lichessUsernames", "chesscomUsernames"}) {
    const auto it = prefs.find(key);
    if (it == prefs.end() || !it->is_array()) continue;
    for (const auto& v : *it) {
      if (!v.is_string()) continue;
      std::string folded = players::fold_name_text(v.get<std::string>());
      // Names that fold to empty or to a single space are dropped, so they can never match.
      if (!folded.empty() && folded != " ") p.names.push_back(std::move(folded));
    }
  }
  return p;
}

bool is_users_name(const TaskPrefs& prefs, const std::string& name) {
  const std::string folded = players::fold_name_text(name);
  // An exact comparison of folded forms, so case and extra spacing make no difference.
  return std::find(prefs.names.begin(), prefs.names.end(), folded) != prefs.names.end();
}

}  // namespace qm::repertoire
