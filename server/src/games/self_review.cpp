/*
 * Validates a client's self-review answers and rebuilds them in stored form. clean_answers checks
 * the outer map and each item id, and clean_item checks each member by name through short_text.
 * Any violation throws a 400 through bad, so no partial result is returned.
 */
#include "games/self_review.hpp"

namespace qm::games {

namespace {

constexpr std::size_t MaxItemId = 60;
constexpr std::size_t MaxChoice = 60;
constexpr std::size_t MaxChoices = 20;

[[noreturn]] void bad(const std::string& message) { http::fail(400, "bad_request", message); }

std::string short_text(const http::Json& v, std::size_t max, const std::string& what) {
  // The limit is counted in bytes of the string, not in characters.
  if (!v.is_string() || v.get<std::string>().size() > max) bad(what + " must be text of at most " + std::to_string(max) + " bytes.");
  return v.get<std::string>();
}

http::Json clean_item(const std::string& id, const http::Json& item) {
  if (!item.is_object()) bad("The answer to '" + id + "' must be an object.");
  http::Json out = http::Json::object();
  for (const auto& [name, v] : item.items()) {
    // A null member counts as absent, so "choice": null is dropped without an error.
    if (v.is_null()) continue;
    const std::string what = "'" + id + "." + name + "'";
    if (name == "text" || name == "choice") {
      std::string s = short_text(v, name == "text" ? MaxAnswerText : MaxChoice, what);
      if (!s.empty()) out[name] = s;
    } else if (name == "done") {
      if (!v.is_boolean()) bad(what + " must be true or false.");
      // Only true is kept; false is dropped like an empty member.
      if (v.get<bool>()) out[name] = true;
    } else if (name == "choices") {
      if (!v.is_array() || v.size() > MaxChoices) bad(what + " must be a list of at most " + std::to_string(MaxChoices) + " choices.");
      http::Json choices = http::Json::array();
      // Each choice is checked, but empty choice strings are kept; only an empty list is dropped.
      for (const auto& c : v) choices.push_back(short_text(c, MaxChoice, what + " choices"));
      if (!choices.empty()) out[name] = choices;
    } else {
      // Any other member name rejects the whole request.
      bad(what + " is not part of an answer.");
    }
  }
  return out;
}

}  // namespace

http::Json clean_answers(const http::Json& answers) {
  if (!answers.is_object() || answers.size() > MaxReviewItems)
    bad("'answers' must map at most " + std::to_string(MaxReviewItems) + " item ids to answers.");
  http::Json out = http::Json::object();
  for (const auto& [id, item] : answers.items()) {
    if (id.empty() || id.size() > MaxItemId) bad("An item id has 1 to " + std::to_string(MaxItemId) + " characters.");
    http::Json clean = clean_item(id, item);
    // An item whose members were all empty or null is dropped, e.g. {"text": ""} disappears.
    if (!clean.empty()) out[id] = clean;
  }
  return out;
}

}  // namespace qm::games
