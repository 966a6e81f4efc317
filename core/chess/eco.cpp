/*
 * Maps ECO codes to the families listed in EcoFamilies and folds per-code game counts into
 * per-family totals, with the largest families first.
 */
#include "chess/eco.hpp"

#include <algorithm>

namespace qm {

// Upper-cases the first three characters and returns the first row whose first..last range holds
// the key in string order. The range reads first–last with an en dash, or is a single code. An
// unmatched code is its own key, name and range.
EcoFamily eco_family(std::string_view code) {
  std::string key(code.substr(0, 3));
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const EcoFamilyRow& row : EcoFamilies) {
    if (row.first <= key && key <= row.last) {
      std::string range(row.first);
      if (row.last != row.first) range += "\u2013" + std::string(row.last);
      return {std::string(row.first), std::string(row.name), range};
    }
  }
  return {key, key, key};
}

std::vector<EcoFamilyStats> group_by_eco_family(const std::vector<EcoCountRow>& rows) {
  struct Tally {
    EcoFamilyStats stats;
    long top_games;  // games of stats.topEco
  };
  std::vector<Tally> tallies;
  for (const EcoCountRow& row : rows) {
    EcoFamily family = eco_family(row.eco);
    auto it = std::find_if(tallies.begin(), tallies.end(), [&](const Tally& t) { return t.stats.key == family.key; });
    if (it == tallies.end()) {
      tallies.push_back(
          {{std::move(family.key), std::move(family.name), std::move(family.range), row.eco, 0, 0, 0, 0}, row.games});
      it = tallies.end() - 1;
    }
    EcoFamilyStats& stats = it->stats;
    // Only a strictly larger count replaces topEco, so on ties the first row seen stays. Two rows
    // of one family with 10 and 30 games give 40 games and the second code.
    if (row.games > it->top_games) {
      stats.topEco = row.eco;
      it->top_games = row.games;
    }
    stats.games += row.games;
    stats.wins += row.wins;
    stats.draws += row.draws;
    stats.losses += row.losses;
  }
  // A stable sort, so families with equal games keep their order of first appearance.
  std::stable_sort(tallies.begin(), tallies.end(),
                   [](const Tally& a, const Tally& b) { return a.stats.games > b.stats.games; });
  std::vector<EcoFamilyStats> families;
  families.reserve(tallies.size());
  for (Tally& t : tallies) families.push_back(std::move(t.stats));
  return families;
}

}  // namespace qm
