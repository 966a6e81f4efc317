#include "repertoire/repertoire_cache.hpp"

#include <mutex>
#include <unordered_map>

namespace qm::repertoire {

namespace {

struct Cached {
  std::int64_t clock = -1;
  std::shared_ptr<const RepertoirePositions> positions;
};

std::mutex cache_mutex;
std::unordered_map<std::int64_t, Cached> cache;  // repertoires are few and small
constexpr int Batch = 500;

// The collection's change clock: it moves with every change of its games.
std::int64_t clock_of(db::Connection& c, std::int64_t collection) {
  const auto r = c.exec("SELECT seq FROM position_clocks WHERE collection_id = $1", {std::to_string(collection)});
  return r.rows() ? r.int64(0, 0) : 0;
}

std::shared_ptr<const RepertoirePositions> read(db::Connection& c, std::int64_t collection) {
  auto rep = std::make_shared<RepertoirePositions>();
  std::vector<PositionStep> steps;
  for (std::int64_t after = 0;;) {
    const auto r = c.exec("SELECT id, tree FROM games WHERE collection_id = $1 AND deleted_at IS NULL AND id > $2 ORDER BY id LIMIT " +
                              std::to_string(Batch),
                          {std::to_string(collection), std::to_string(after)});
    for (int i = 0; i < r.rows(); ++i) {
      steps.clear();
      after = r.int64(i, 0);
      if (game_positions(r.bytes(i, 1), steps)) rep->add_game(after, steps);
    }
    if (r.rows() < Batch) return rep;
  }
}

}  // namespace

std::shared_ptr<const RepertoirePositions> repertoire_of(db::Connection& c, std::int64_t collection) {
  // Read before the games: a change landing in between only makes the next question read again.
  const std::int64_t clock = clock_of(c, collection);
  {
    std::lock_guard lock(cache_mutex);
    const auto it = cache.find(collection);
    if (it != cache.end() && it->second.clock == clock) return it->second.positions;
  }
  auto fresh = read(c, collection);
  std::lock_guard lock(cache_mutex);
  cache[collection] = {clock, fresh};
  return fresh;
}

}  // namespace qm::repertoire
