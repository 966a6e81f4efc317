#pragma once
// Sorts any number of index entries with bounded memory: past a few million they are spread over
// bucket files by their hash's top bits, and each bucket is sorted on its own.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "positions/index_entries.hpp"

namespace qm::positions {

class EntrySorter {
 public:
  explicit EntrySorter(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~EntrySorter();
  EntrySorter(const EntrySorter&) = delete;
  EntrySorter& operator=(const EntrySorter&) = delete;

  void add(const Entry& e) {
    memory_.push_back(e);
    if (memory_.size() == MemoryEntries) spill();
  }
  // Calls `f` with every entry in order, once.
  void drain(const std::function<void(const Entry&)>& f);

 private:
  static constexpr std::size_t MemoryEntries = std::size_t(1) << 18;  // 4 MB, and as much again while spilling
  static constexpr int BucketBits = 7;
  void spill();

  std::filesystem::path folder_;
  std::vector<Entry> memory_;
  std::vector<Entry> placed_;  // memory_ grouped by bucket, on its way to the files
  std::vector<std::FILE*> buckets_;
};

}  // namespace qm::positions
