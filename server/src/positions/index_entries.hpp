#pragma once
// The entries of a position index and their compact form: sorted by position hash and game, cut
// into blocks of `BlockEntries`; within a block each hash is a delta from the one before and each
// game a delta from the one before under the same hash. A directory holds each block's first hash.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm::positions {

struct Entry {
  std::uint64_t hash = 0;
  std::uint32_t game = 0;  // ordinal in the index's game facts
  std::uint8_t move = 0;   // index among the position's legal moves, or NoNextMove
  bool main = false;
  bool operator==(const Entry&) const = default;
};

inline bool entry_less(const Entry& a, const Entry& b) {
  if (a.hash != b.hash) return a.hash < b.hash;
  if (a.game != b.game) return a.game < b.game;
  if (a.move != b.move) return a.move < b.move;
  return a.main > b.main;
}

struct BlockRef {
  std::uint64_t firstHash;
  std::uint64_t offset;  // into the encoded blocks
};

constexpr std::size_t BlockEntries = 128;

// Takes sorted entries one by one and encodes their blocks into a buffer that the caller drains.
class BlockWriter {
 public:
  void add(const Entry& e);
  std::string& buffer() { return buf_; }
  // Empties the buffer once its bytes are stored.
  void drained() {
    written_ += buf_.size();
    buf_.clear();
  }
  const std::vector<BlockRef>& directory() const { return directory_; }
  std::uint64_t entries() const { return entries_; }

 private:
  std::string buf_;
  std::uint64_t written_ = 0;
  std::vector<BlockRef> directory_;
  std::uint64_t entries_ = 0;
  std::size_t in_block_ = 0;
  Entry last_;
};

// Calls `f` with every entry for `hash`, in order. Every block holds BlockEntries entries but the
// last, which holds the rest of `count`.
template <class F>
void for_each_entry(std::span<const BlockRef> directory, const std::uint8_t* blocks, std::uint64_t count, std::uint64_t hash, F&& f);

// ---- inline decoding: this loop is the hot path of every query

namespace detail {
inline std::uint64_t varuint(const std::uint8_t*& p) {
  std::uint64_t v = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t b = *p++;
    v |= std::uint64_t(b & 0x7F) << shift;
    if (!(b & 0x80)) return v;
  }
}
}  // namespace detail

template <class F>
void for_each_entry(std::span<const BlockRef> directory, const std::uint8_t* blocks, std::uint64_t count, std::uint64_t hash, F&& f) {
  // The run for `hash` may start inside the block before the first one that starts with it.
  auto it = std::lower_bound(directory.begin(), directory.end(), hash, [](const BlockRef& b, std::uint64_t h) { return b.firstHash < h; });
  if (it != directory.begin()) --it;
  for (; it != directory.end() && it->firstHash <= hash; ++it) {
    const std::uint8_t* p = blocks + it->offset;
    const std::size_t index = std::size_t(it - directory.begin());
    const std::size_t n = index + 1 < directory.size() ? BlockEntries : std::size_t(count - index * BlockEntries);
    Entry e;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t delta = i == 0 ? 0 : detail::varuint(p);
      std::uint64_t game = detail::varuint(p);
      if (i == 0) {
        std::uint64_t h = 0;
        for (int k = 0; k < 8; ++k) h |= std::uint64_t(p[k]) << (8 * k);
        p += 8;
        e.hash = h;
        e.game = std::uint32_t(game >> 1);
      } else if (delta == 0) {
        e.game += std::uint32_t(game >> 1);
      } else {
        e.hash += delta;
        e.game = std::uint32_t(game >> 1);
      }
      e.main = game & 1;
      e.move = *p++;
      if (e.hash > hash) return;
      if (e.hash == hash) f(e);
    }
  }
}

}  // namespace qm::positions
