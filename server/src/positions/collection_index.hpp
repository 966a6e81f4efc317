#pragma once
// One collection's position index: a base built in one go, kept in a memory-mapped file, and the
// games changed since then, kept in memory until the next build.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <span>
#include <unordered_map>
#include <vector>

#include "game/encoding.hpp"
#include "positions/game_facts.hpp"
#include "positions/index_entries.hpp"
#include "positions/string_table.hpp"

namespace qm {
class MappedFile;
}

namespace qm::positions {

class EntrySorter;

// Each name of an index as the name rule reads it, and the live games it played, in ordinal order.
struct NameGames {
  std::vector<std::string> keys;  // by name id: "surname,given" folded
  std::vector<std::vector<std::uint32_t>> games;
};

class CollectionIndex {
 public:
  explicit CollectionIndex(std::int64_t collection);
  ~CollectionIndex();

  // Nothing when the file is missing, of another format or damaged.
  static std::unique_ptr<CollectionIndex> load(const std::filesystem::path& file, std::int64_t collection);

  std::int64_t collection() const { return collection_; }
  std::int64_t seq = 0;  // every change of the collection up to this clock value is in

  std::vector<GameFacts> games;  // by ordinal
  StringTable names, events;

  // Every entry for `hash`, by game ordinal; with `parts`, this part's share (see for_each_entry).
  template <class F>
  void visit(std::uint64_t hash, F&& f, std::size_t part = 0, std::size_t parts = 1) const {
    for_each_entry(directory_, blocks_, base_entries_, hash, f, part, parts);
    if (part != 0) return;
    auto it = std::lower_bound(overlay_.begin(), overlay_.end(), hash, [](const Entry& e, std::uint64_t h) { return e.hash < h; });
    for (; it != overlay_.end() && it->hash == hash; ++it) f(*it);
  }

  // How many of the base's blocks a position's entries span: the measure of a question's work.
  std::size_t blocks_of(std::uint64_t hash) const {
    const auto [lo, hi] = block_range(directory_, hash);
    return hi - lo;
  }

  std::optional<std::uint32_t> ordinal_of(std::int64_t game_id) const;
  // A changed game: its old record, if any, dies, and the new one joins the overlay.
  void put(const GameFacts& facts, const std::vector<PositionStep>& steps);
  void remove(std::int64_t game_id);
  // Orders what put() added; due before the next visit.
  void settle();
  std::size_t live_games() const { return live_; }
  // Worked out on first need after a change; readers may call it together.
  const NameGames& name_games() const;
  // Games put or removed since the base was built.
  std::size_t changed_games() const { return changes_; }

 private:
  friend class IndexFileWriter;

  std::int64_t collection_;
  std::unique_ptr<MappedFile> file_;
  std::span<const BlockRef> directory_;
  const std::uint8_t* blocks_ = nullptr;
  std::uint64_t base_entries_ = 0;
  std::size_t base_games_ = 0;  // the base's games come first, in id order
  std::size_t live_ = 0;
  std::size_t changes_ = 0;
  std::vector<Entry> overlay_;
  std::unordered_map<std::int64_t, std::uint32_t> overlay_ids_;  // newest ordinal of each changed game
  mutable std::mutex name_games_mutex_;
  mutable NameGames name_games_;
  mutable bool name_games_current_ = false;
};

// Builds a base from games given in id order and writes it to a file.
class IndexFileWriter {
 public:
  IndexFileWriter(std::int64_t collection, std::filesystem::path temp_folder);
  ~IndexFileWriter();
  StringTable& names() { return names_; }
  StringTable& events() { return events_; }
  void add(const GameFacts& facts, const std::vector<PositionStep>& steps);
  std::size_t games() const { return games_.size(); }
  // Written beside `file` and renamed over it once on disk, then loaded.
  std::unique_ptr<CollectionIndex> write(const std::filesystem::path& file, std::int64_t seq);

 private:
  std::int64_t collection_;
  std::vector<GameFacts> games_;
  StringTable names_, events_;
  std::unique_ptr<EntrySorter> sorter_;
};

}  // namespace qm::positions
