/*
 * Keeps the last eight player lists built, each under a key made from every index's collection,
 * seq and change count, so a list is rebuilt only after a collection changes. rows_of looks the
 * key up under a lock and moves a hit to the front. On a miss it builds outside the lock, so other
 * lookups need not wait, then keeps the new list at the front and drops the least recently used.
 * Callers share the returned list as a const pointer.
 */
#include "players/row_cache.hpp"

#include <list>
#include <mutex>
#include <string>

namespace qm::players {

namespace {

constexpr std::size_t Kept = 8;

// Index 3 at seq 17 with 2 changed games adds "3:17:2|". The key follows the order of `indexes`,
// so the same indexes in another order miss.
std::string state_key(const std::vector<const positions::CollectionIndex*>& indexes) {
  std::string key;
  for (const auto* index : indexes)
    key += std::to_string(index->collection()) + ":" + std::to_string(index->seq) + ":" + std::to_string(index->changed_games()) + "|";
  return key;
}

}  // namespace

std::shared_ptr<const PlayerList> rows_of(const std::vector<const positions::CollectionIndex*>& indexes) {
  static std::mutex mutex;
  static std::list<std::pair<std::string, std::shared_ptr<const PlayerList>>> kept;  // newest first
  const std::string key = state_key(indexes);
  {
    std::lock_guard lock(mutex);
    for (auto it = kept.begin(); it != kept.end(); ++it)
      if (it->first == key) {
        // Splicing within a std::list keeps `it` valid, so its value can still be returned.
        kept.splice(kept.begin(), kept, it);
        return it->second;
      }
  }
  auto list = std::make_shared<PlayerList>();
  list->rows = player_rows(indexes);
  list->builtAt = std::chrono::system_clock::now();
  for (const PlayerRow& row : list->rows) list->appearances += row.games;
  std::shared_ptr<const PlayerList> rows = std::move(list);
  std::lock_guard lock(mutex);
  kept.emplace_front(key, rows);
  if (kept.size() > Kept) kept.pop_back();
  return rows;
}

}  // namespace qm::players
