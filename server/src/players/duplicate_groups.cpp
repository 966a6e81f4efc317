/*
 * Groups player rows that may name one person. Rows with enough games are joined in a union-find
 * whenever any of their spellings shares a duplicate key. Each group of two rows or more is
 * returned, with both its rows and the groups ordered by games. The groups point into `rows`,
 * which must outlive them.
 */
#include "players/duplicate_groups.hpp"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "players/name_rule.hpp"

namespace qm::players {

namespace {

std::size_t root(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

std::vector<DuplicateGroup> duplicate_groups(const std::vector<PlayerRow>& rows, int min_games) {
  std::vector<const PlayerRow*> kept;
  for (const PlayerRow& r : rows)
    if (r.games >= min_games) kept.push_back(&r);
  // Rows sharing a key (through any of their spellings) join one group.
  std::vector<std::size_t> parent(kept.size());
  std::iota(parent.begin(), parent.end(), 0);
  std::unordered_map<std::string, std::size_t> first_with;
  for (std::size_t i = 0; i < kept.size(); ++i)
    for (const auto& [spelling, games] : kept[i]->spellings)
      for (const std::string& key : duplicate_keys(spelling)) {
        const auto [it, added] = first_with.emplace(key, i);
        // A key seen before links this row's group to the group of the first row that had it.
        if (!added) parent[root(parent, i)] = root(parent, it->second);
      }
  std::unordered_map<std::size_t, DuplicateGroup> groups;
  for (std::size_t i = 0; i < kept.size(); ++i) groups[root(parent, i)].rows.push_back(kept[i]);
  std::vector<DuplicateGroup> out;
  for (auto& [r, g] : groups) {
    if (g.rows.size() < 2) continue;
    std::stable_sort(g.rows.begin(), g.rows.end(), [](const PlayerRow* a, const PlayerRow* b) { return a->games > b->games; });
    // The label is the top row's first duplicate key, or the row's own key when its name yields
    // none.
    g.key = duplicate_keys(g.rows.front()->name).empty() ? g.rows.front()->key : duplicate_keys(g.rows.front()->name).front();
    out.push_back(std::move(g));
  }
  const auto games = [](const DuplicateGroup& g) {
    int n = 0;
    for (const PlayerRow* r : g.rows) n += r->games;
    return n;
  };
  std::sort(out.begin(), out.end(), [&](const DuplicateGroup& a, const DuplicateGroup& b) {
    return games(a) != games(b) ? games(a) > games(b) : a.key < b.key;
  });
  return out;
}

}  // namespace qm::players
