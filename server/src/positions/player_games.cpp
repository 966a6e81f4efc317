/*
 * Finds a player's games across indexes. It reduces the chosen names to rule keys, gathers each
 * index's game lists for those keys, and applies the other filters and the side. It drops games
 * whose key an earlier index already gave.
 */
#include "positions/player_games.hpp"

#include <algorithm>
#include <unordered_set>

#include "players/name_rule.hpp"

namespace qm::positions {

std::vector<std::string> rule_keys(const std::vector<std::string>& names) {
  std::vector<std::string> keys;
  for (const auto& name : names) {
    const players::NameKey k = players::name_key(name);
    // A name that yields no surname or given name matches nothing.
    if (k.surname.empty() && k.given.empty()) continue;
    keys.push_back(k.surname + "," + k.given);
  }
  // Sorted and unique keys are what the binary searches below need.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

double PlayerGame::score() const {
  switch (facts().result) {
    case Result::WhiteWins: return white ? 1 : 0;
    case Result::BlackWins: return white ? 0 : 1;
    case Result::Draw: return 0.5;
    // For any other result the score is -1, which ScoreTally counts as none of win, draw or loss.
    default: return -1;
  }
}

std::vector<PlayerGame> player_games(const std::vector<const CollectionIndex*>& indexes, const Filters& filters) {
  const std::vector<std::string> keys = rule_keys(filters.players);
  // The spellings are already replaced by rule keys, so passes() must not filter on players again.
  Filters rest = filters;
  rest.players.clear();
  std::vector<PlayerGame> out;
  std::unordered_set<std::uint64_t> earlier;
  for (const CollectionIndex* index : indexes) {
    const NameGames& names = index->name_games();
    std::vector<std::uint32_t> ordinals;
    // The loop starts at id 1, so slot 0 of the name table is never matched.
    for (std::size_t id = 1; id < names.keys.size(); ++id)
      if (std::binary_search(keys.begin(), keys.end(), names.keys[id]))
        ordinals.insert(ordinals.end(), names.games[id].begin(), names.games[id].end());
    // A game listed under two matching names, such as both players, is kept once.
    std::sort(ordinals.begin(), ordinals.end());
    ordinals.erase(std::unique(ordinals.begin(), ordinals.end()), ordinals.end());
    const std::size_t first = out.size();
    for (std::uint32_t ordinal : ordinals) {
      const GameFacts& g = index->games[ordinal];
      // `earlier` holds keys from previous indexes only, so two games with one key in the same
      // index both count.
      if (!passes(g, rest) || earlier.count(g.key)) continue;
      const bool as_white = std::binary_search(keys.begin(), keys.end(), names.keys[g.white]);
      const bool as_black = std::binary_search(keys.begin(), keys.end(), names.keys[g.black]);
      // A game against oneself (a test, an analysis) counts with White.
      if (as_white && filters.playerSide != Side::Black) out.push_back({{index, ordinal}, true});
      else if (as_black && filters.playerSide != Side::White) out.push_back({{index, ordinal}, false});
    }
    // Keys are added only after the whole index is done, for the reason above.
    for (std::size_t i = first; i < out.size(); ++i) earlier.insert(out[i].facts().key);
  }
  return out;
}

std::unordered_map<const CollectionIndex*, std::vector<bool>> player_game_marks(const std::vector<const CollectionIndex*>& indexes,
                                                                                const Filters& filters) {
  std::unordered_map<const CollectionIndex*, std::vector<bool>> marks;
  for (const CollectionIndex* index : indexes) marks[index].assign(index->games.size(), false);
  // Each game found marks its ordinal in its own index's vector.
  for (const PlayerGame& g : player_games(indexes, filters)) marks[g.game.index][g.game.ordinal] = true;
  return marks;
}

}  // namespace qm::positions
