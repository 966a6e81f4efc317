#include "positions/entry_sorter.hpp"

#include <algorithm>
#include <stdexcept>

namespace qm::positions {

EntrySorter::~EntrySorter() {
  for (std::FILE* f : buckets_)
    if (f) std::fclose(f);
}

void EntrySorter::spill() {
  if (buckets_.empty()) {
    std::filesystem::create_directories(folder_);
    for (int b = 0; b < (1 << BucketBits); ++b) {
      // Removed while open: the files vanish with this object, even after a crash.
      const auto path = folder_ / ("sort-" + std::to_string(b));
      std::FILE* f = std::fopen(path.c_str(), "w+b");
      if (!f) throw std::runtime_error("cannot write " + path.string());
      std::filesystem::remove(path);
      buckets_.push_back(f);
    }
  }
  std::sort(memory_.begin(), memory_.end(), [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
  auto from = memory_.begin();
  for (int b = 0; b < (1 << BucketBits); ++b) {
    const auto to = std::partition_point(from, memory_.end(), [&](const Entry& e) { return int(e.hash >> (64 - BucketBits)) <= b; });
    if (to != from && std::fwrite(&*from, sizeof(Entry), std::size_t(to - from), buckets_[b]) != std::size_t(to - from))
      throw std::runtime_error("cannot write the index's sort files (disk full?)");
    from = to;
  }
  memory_.clear();
}

void EntrySorter::drain(const std::function<void(const Entry&)>& f) {
  if (buckets_.empty()) {
    std::sort(memory_.begin(), memory_.end(), entry_less);
    for (const Entry& e : memory_) f(e);
    memory_ = {};
    return;
  }
  spill();
  memory_.shrink_to_fit();
  for (std::FILE*& bucket : buckets_) {
    const long size = std::ftell(bucket);
    std::vector<Entry> entries(std::size_t(size) / sizeof(Entry));
    std::rewind(bucket);
    if (std::fread(entries.data(), sizeof(Entry), entries.size(), bucket) != entries.size())
      throw std::runtime_error("cannot read the index's sort files");
    std::sort(entries.begin(), entries.end(), entry_less);
    for (const Entry& e : entries) f(e);
    std::fclose(bucket);
    bucket = nullptr;
  }
  buckets_.clear();
}

}  // namespace qm::positions
