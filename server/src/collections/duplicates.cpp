#include "collections/duplicates.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include "players/name_rule.hpp"

namespace qm::collections {

std::vector<DuplicatePair> duplicates_within(const std::vector<DuplicateCandidate>& games) {
  // Only games sharing a main line can be copies: names are folded for those alone.
  std::map<std::int64_t, std::vector<const DuplicateCandidate*>> by_line;
  for (const DuplicateCandidate& g : games) by_line[g.mainLineKey].push_back(&g);

  std::vector<DuplicatePair> pairs;
  for (auto& [key, line] : by_line) {
    if (line.size() < 2) continue;
    std::map<std::tuple<std::string, std::string, std::string, std::string>, std::vector<const DuplicateCandidate*>> by_players;
    for (const DuplicateCandidate* g : line) {
      const auto w = players::name_key(g->white), b = players::name_key(g->black);
      by_players[{w.surname, w.given, b.surname, b.given}].push_back(g);
    }
    for (auto& [players, copies] : by_players) {
      if (copies.size() < 2) continue;
      const DuplicateCandidate* keep = *std::min_element(copies.begin(), copies.end(), [](const auto* a, const auto* b) {
        return a->moveCount != b->moveCount ? a->moveCount > b->moveCount : a->id < b->id;
      });
      for (const DuplicateCandidate* g : copies)
        if (g != keep) pairs.push_back({keep, g});
    }
  }
  std::sort(pairs.begin(), pairs.end(), [](const DuplicatePair& a, const DuplicatePair& b) { return a.remove->id < b.remove->id; });
  return pairs;
}

}  // namespace qm::collections
