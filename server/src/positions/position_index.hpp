#pragma once
// The position indexes of all collections, each kept current with its games: before it answers,
// an index takes in the changes its collection logged since it last looked.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/pg.hpp"
#include "positions/collection_index.hpp"
#include "positions/imported_index.hpp"

namespace qm::positions {

class PositionIndex {
 public:
  PositionIndex(std::string conninfo, std::filesystem::path folder);

  // Brings the collections' indexes up to date, then runs `f` with them while no change can land.
  // 503 "index_building" while a collection's first index is still being built.
  void read(db::Connection& c, const std::vector<std::int64_t>& collections,
            const std::function<void(const std::vector<const CollectionIndex*>&)>& f);
  // Takes in the collection's changes now, so that the next question does not wait for them.
  void refresh(db::Connection& c, std::int64_t collection);
  // Builds the collection's index again from its games; returns how many games it holds.
  std::size_t rebuild(std::int64_t collection);
  // For an import into a collection without games or history: an index to fill as it goes.
  std::unique_ptr<ImportedIndex> start_import(db::Connection& c, std::int64_t collection, std::int64_t import_id);
  // Takes that index when the import's games are all that changed in the collection meanwhile;
  // otherwise brings the index up to date the usual way.
  void finish_import(db::Connection& c, std::int64_t collection, std::unique_ptr<ImportedIndex> built);
  // Removes the files of collections that no longer exist, and what an interrupted build left.
  void remove_stale_files(db::Connection& c);

 private:
  struct Slot {
    std::timed_mutex update;  // one catch-up at a time
    std::shared_mutex use;    // readers share it; applying changes takes it alone
    std::unique_ptr<CollectionIndex> index;
    // Puts `fresh` in place once no reader holds the old one.
    void install(std::unique_ptr<CollectionIndex> fresh) {
      std::unique_lock lock(use);
      index = std::move(fresh);
    }
  };
  Slot& slot(std::int64_t collection);
  // Without `wait`, gives up after a moment when another catch-up runs (see the definition).
  void catch_up(db::Connection& c, Slot& s, std::int64_t collection, std::int64_t clock, bool wait);
  std::unique_ptr<CollectionIndex> build(std::int64_t collection);
  std::filesystem::path file_of(std::int64_t collection) const;

  std::string conninfo_;
  std::filesystem::path folder_;
  std::mutex slots_mutex_;
  std::unordered_map<std::int64_t, std::unique_ptr<Slot>> slots_;
};

}  // namespace qm::positions
