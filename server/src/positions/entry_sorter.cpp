/*
 * Holds entries in memory until MemoryEntries have gathered, then spill appends them to 128 bucket
 * files chosen by the top seven bits of the hash. drain sorts in memory alone when nothing was
 * spilled. Otherwise it spills the rest and reads, sorts and hands out each bucket in turn. Bucket
 * b holds only hashes whose top bits are b, so going through buckets in order follows hash order.
 * After drain no files stay open.
 */
#include "positions/entry_sorter.hpp"

#include <algorithm>
#include <array>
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
  // Only the bucket matters here, as each is sorted whole when drained: one counting pass places
  // every entry, where sorting the buffer would cost a log factor more.
  constexpr int Buckets = 1 << BucketBits;
  const auto bucket_of = [](const Entry& e) { return std::size_t(e.hash >> (64 - BucketBits)); };
  // A counting pass: starts[b + 1] first counts bucket b, and the prefix sums turn the counts into
  // start offsets. Counts 2, 0, 3 give starts 0, 2, 2, 5.
  std::array<std::size_t, Buckets + 1> starts{};
  for (const Entry& e : memory_) ++starts[bucket_of(e) + 1];
  for (int b = 0; b < Buckets; ++b) starts[b + 1] += starts[b];
  std::array<std::size_t, Buckets> next;
  std::copy(starts.begin(), starts.end() - 1, next.begin());
  placed_.resize(memory_.size());
  // `next` walks each bucket's slots, so entries keep their arrival order within a bucket.
  for (const Entry& e : memory_) placed_[next[bucket_of(e)]++] = e;
  for (int b = 0; b < Buckets; ++b) {
    const std::size_t n = starts[b + 1] - starts[b];
    if (n && std::fwrite(placed_.data() + starts[b], sizeof(Entry), n, buckets_[b]) != n)
      throw std::runtime_error("cannot write the index's sort files (disk full?)");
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
  placed_ = {};
  for (std::FILE*& bucket : buckets_) {
    // Files are only appended to until now, so the position is the byte size written.
    const long size = std::ftell(bucket);
    std::vector<Entry> entries(std::size_t(size) / sizeof(Entry));
    std::rewind(bucket);
    if (std::fread(entries.data(), sizeof(Entry), entries.size(), bucket) != entries.size())
      throw std::runtime_error("cannot read the index's sort files");
    std::sort(entries.begin(), entries.end(), entry_less);
    for (const Entry& e : entries) f(e);
    // Closing releases the file, whose name was already removed.
    std::fclose(bucket);
    bucket = nullptr;
  }
  buckets_.clear();
}

}  // namespace qm::positions
