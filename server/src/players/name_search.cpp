/*
 * A search query is matched against a player row here. A blank query finds every row, an all-digit
 * query is a FIDE id prefix that never matches id 0, and anything else goes to name_has_words over
 * each spelling.
 */
#include "players/name_search.hpp"

#include <algorithm>
#include <string>

#include "players/name_rule.hpp"

namespace qm::players {

bool row_matches(const PlayerRow& row, std::string_view query) {
  const auto first = query.find_first_not_of(' '), last = query.find_last_not_of(' ');
  if (first == std::string_view::npos) return true;
  query = query.substr(first, last - first + 1);
  if (std::all_of(query.begin(), query.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return row.fideId && std::to_string(row.fideId).starts_with(query);
  return std::any_of(row.spellings.begin(), row.spellings.end(), [&](const auto& s) { return name_has_words(s.first, query); });
}

}  // namespace qm::players
