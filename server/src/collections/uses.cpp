/*
 * Validates the uses a client sends and turns stored uses into kind flags and a single exercise
 * category.
 */
#include "collections/uses.hpp"

#include <algorithm>
#include <set>

namespace qm::collections {

// A non-array answers bad_request, and a non-string item answers unknown_use.
std::vector<std::string> parse_uses(const http::Json& value, const char* field) {
  if (!value.is_array()) http::fail(400, "bad_request", std::string("The field '") + field + "' must be a list of uses.");
  std::vector<std::string> given;
  for (const auto& item : value) {
    if (!item.is_string()) http::fail(400, "unknown_use", "Unknown use: " + item.dump() + ".");
    given.push_back(item.get<std::string>());
  }
  std::vector<std::string> out;
  // Collects the known names in Uses order, each once.
  for (const char* use : Uses)
    if (has_use(given, use)) out.push_back(use);
  // If the given names have more distinct values than were recognised, one is unknown. For
  // example, ["reference","nonsense"] gives 1 against 2 and answers 400, while
  // ["tactics","tactics"] gives 1 against 1 and passes.
  if (out.size() != std::set<std::string>(given.begin(), given.end()).size())
    http::fail(400, "unknown_use", "Unknown use in " + value.dump() + ".");
  return out;
}

bool has_use(const std::vector<std::string>& uses, const std::string& use) {
  return std::find(uses.begin(), uses.end(), use) != uses.end();
}

Kind kind_of(const std::vector<std::string>& uses) {
  Kind k;
  k.reference = has_use(uses, "reference");
  k.repertoireWhite = has_use(uses, "repertoire_white");
  k.repertoireBlack = has_use(uses, "repertoire_black");
  k.myGames = has_use(uses, "my_games");
  k.model = has_use(uses, "model");
  // The first category in this order wins, so tactics plus endgames gives "tactics"; training and
  // lesson set no flag.
  for (const char* category : {"calculation", "tactics", "strategy", "endgames"})
    if (has_use(uses, category)) {
      k.category = category;
      break;
    }
  return k;
}

// Returns a reference to one of its arguments, so both must outlive the result.
const std::vector<std::string>& effective_uses(const std::vector<std::string>& defined, const std::vector<std::string>& own) {
  return own.empty() ? defined : own;
}

}  // namespace qm::collections
