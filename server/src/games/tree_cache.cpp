/*
 * Keeps recently decoded game trees in one mutex-guarded list, so a game whose stored bytes are
 * unchanged is not decoded again. A hit must match both the game id and the exact bytes. Eviction
 * drops the least recently used entries until the encoded bytes fit in 2 MiB.
 */
#include "games/tree_cache.hpp"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "game/encoding.hpp"

namespace qm::games {

namespace {

// Bounded by the encoded size: a decoded tree takes some 25 times more.
constexpr std::size_t MaxEncodedBytes = 2u << 20;

struct Entry {
  std::int64_t gameId;
  std::string bytes;
  std::shared_ptr<const Game> game;
};

std::mutex mutex;
std::vector<Entry> entries;  // least recently used first

void keep(Entry entry) {
  // There is at most one entry per game: a newer tree replaces the old one even when its bytes
  // differ.
  std::erase_if(entries, [&](const Entry& e) { return e.gameId == entry.gameId; });
  // An entry too large to fit on its own is not stored; the old entry for the game is already
  // gone.
  if (entry.bytes.size() > MaxEncodedBytes) return;
  entries.push_back(std::move(entry));
  std::size_t total = 0;
  for (const Entry& e : entries) total += e.bytes.size();
  while (total > MaxEncodedBytes) {
    total -= entries.front().bytes.size();
    entries.erase(entries.begin());
  }
}

}  // namespace

std::optional<Game> decoded_tree(std::int64_t game_id, std::string_view bytes) {
  std::shared_ptr<const Game> found;
  {
    std::lock_guard lock(mutex);
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.gameId == game_id && e.bytes == bytes; });
    if (it != entries.end()) {
      found = it->game;
      // Moves the hit to the back as the most recently used entry.
      std::rotate(it, it + 1, entries.end());
    }
  }
  if (found) return *found;
  // Decoding runs outside the lock so that other lookups are not held up; a failed decode is not
  // cached.
  auto game = decode_game(bytes);
  if (!game) return std::nullopt;
  Entry entry{game_id, std::string(bytes), std::make_shared<const Game>(*game)};
  std::lock_guard lock(mutex);
  keep(std::move(entry));
  return game;
}

void remember_tree(std::int64_t game_id, std::string bytes, const Game& game) {
  Entry entry{game_id, std::move(bytes), std::make_shared<const Game>(game)};
  std::lock_guard lock(mutex);
  keep(std::move(entry));
}

}  // namespace qm::games
