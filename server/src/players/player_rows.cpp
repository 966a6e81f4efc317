/*
 * Builds the players table from a scope's position indexes. first_copies decides which games
 * count, so a game held in several indexes is counted from the earliest one only. player_rows then
 * binds each rule key of an index's names to one Building and adds every counted game to the white
 * and black sides. After all indexes, each row takes its most used spelling as name, and the rows
 * are sorted.
 */
#include "players/player_rows.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace qm::players {

namespace {

using positions::GameFacts;
using positions::Result;

// A row being filled, with games per exact spelling counted apart until the end.
struct Building {
  PlayerRow row;
  std::unordered_map<std::string, int> spellings;
};

void add_side(Building& b, const std::string& spelling, const GameFacts& g, bool white) {
  PlayerRow& r = b.row;
  ++r.games;
  ++b.spellings[spelling];
  const Result won = white ? Result::WhiteWins : Result::BlackWins, lost = white ? Result::BlackWins : Result::WhiteWins;
  r.wins += g.result == won, r.losses += g.result == lost, r.draws += g.result == Result::Draw;
  r.maxElo = std::max<int>(r.maxElo, white ? g.whiteElo : g.blackElo);
  if (g.date) {
    // A date of 0 is skipped, and a firstDate of 0 counts as unset.
    r.firstDate = r.firstDate ? std::min(r.firstDate, g.date) : g.date;
    r.lastDate = std::max(r.lastDate, g.date);
  }
  r.engine = r.engine || (white ? g.whiteEngine : g.blackEngine);
  // A later nonzero FIDE id replaces an earlier one, so the last one seen wins.
  if (const std::uint32_t fide = white ? g.whiteFide : g.blackFide) r.fideId = fide;
}

}  // namespace

std::vector<std::vector<bool>> first_copies(const std::vector<const positions::CollectionIndex*>& indexes) {
  std::vector<std::vector<bool>> out;
  std::unordered_set<std::uint64_t> earlier;
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    const auto& games = indexes[i]->games;
    std::vector<bool> marks(games.size());
    // Only earlier indexes are checked, so two copies inside one index are both marked.
    for (std::size_t k = 0; k < games.size(); ++k) marks[k] = !games[k].dead && (i == 0 || !earlier.count(games[k].key));
    // The last index's keys are never looked up.
    if (i + 1 < indexes.size())
      for (std::size_t k = 0; k < games.size(); ++k)
        if (marks[k]) earlier.insert(games[k].key);
    out.push_back(std::move(marks));
  }
  return out;
}

std::vector<PlayerRow> player_rows(const std::vector<const positions::CollectionIndex*>& indexes) {
  std::unordered_map<std::string, Building> by_key;
  const auto firsts = first_copies(indexes);
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    const positions::CollectionIndex& index = *indexes[i];
    const positions::NameGames& names = index.name_games();
    std::vector<Building*> of_name(names.keys.size(), nullptr);
    // Id 0 is never bound, and names with an empty key or no games stay null, so their side of a
    // game adds nothing.
    for (std::size_t id = 1; id < names.keys.size(); ++id)
      if (!names.keys[id].empty() && !names.games[id].empty()) {
        Building& b = by_key[names.keys[id]];
        b.row.key = names.keys[id];
        of_name[id] = &b;
      }
    for (std::size_t k = 0; k < index.games.size(); ++k) {
      if (!firsts[i][k]) continue;
      const GameFacts& g = index.games[k];
      if (Building* b = of_name[g.white]) add_side(*b, index.names[g.white], g, true);
      // A game with one name on both sides counts once, as white.
      if (g.black != g.white)
        if (Building* b = of_name[g.black]) add_side(*b, index.names[g.black], g, false);
    }
  }
  std::vector<PlayerRow> rows;
  rows.reserve(by_key.size());
  for (auto& [key, b] : by_key) {
    // A key whose games were all copies or dead gets no row.
    if (!b.row.games) continue;
    b.row.spellings.assign(b.spellings.begin(), b.spellings.end());
    // Equal counts are ordered by text, so the chosen name does not depend on hash order.
    std::sort(b.row.spellings.begin(), b.row.spellings.end(), [](const auto& x, const auto& y) { return x.second != y.second ? x.second > y.second : x.first < y.first; });
    b.row.name = b.row.spellings.front().first;
    rows.push_back(std::move(b.row));
  }
  std::sort(rows.begin(), rows.end(), [](const PlayerRow& a, const PlayerRow& b) { return a.games != b.games ? a.games > b.games : a.name < b.name; });
  return rows;
}

}  // namespace qm::players
