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

// An object rather than a function, so that sorting inlines it.
struct EntryLess {
  bool operator()(const Entry& a, const Entry& b) const {
    if (a.hash != b.hash) return a.hash < b.hash;
    if (a.game != b.game) return a.game < b.game;
    if (a.move != b.move) return a.move < b.move;
    return a.main > b.main;
  }
};
inline constexpr EntryLess entry_less{};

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
// last, which holds the rest of `count`. With `parts` above 1, only this part's share of the
// entries: the run is cut between blocks and each game's entries stay whole in one part, so
// the parts can be read at the same time.
template <class F>
void for_each_entry(std::span<const BlockRef> directory, const std::uint8_t* blocks, std::uint64_t count, std::uint64_t hash, F&& f,
                    std::size_t part = 0, std::size_t parts = 1);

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

// Decodes block `b`, calling `f` with each entry until it returns false.
template <class F>
void read_block(std::span<const BlockRef> directory, const std::uint8_t* blocks, std::uint64_t count, std::size_t b, F&& f) {
  const std::uint8_t* p = blocks + directory[b].offset;
  const std::size_t n = b + 1 < directory.size() ? BlockEntries : std::size_t(count - b * BlockEntries);
  Entry e;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t delta = i == 0 ? 0 : varuint(p);
    const std::uint64_t game = varuint(p);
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
    if (!f(e)) return;
  }
}

}  // namespace detail

// The blocks that may hold entries for `hash`.
inline std::pair<std::size_t, std::size_t> block_range(std::span<const BlockRef> directory, std::uint64_t hash) {
  const auto by_first = [](const BlockRef& b, std::uint64_t h) { return b.firstHash < h; };
  // The run may start inside the block before the first one that starts with it.
  auto lo = std::lower_bound(directory.begin(), directory.end(), hash, by_first);
  if (lo != directory.begin()) --lo;
  const auto hi = std::upper_bound(lo, directory.end(), hash, [](std::uint64_t h, const BlockRef& b) { return h < b.firstHash; });
  return {std::size_t(lo - directory.begin()), std::size_t(hi - directory.begin())};
}

template <class F>
void for_each_entry(std::span<const BlockRef> directory, const std::uint8_t* blocks, std::uint64_t count, std::uint64_t hash, F&& f,
                    std::size_t part, std::size_t parts) {
  const auto [lo, hi] = block_range(directory, hash);
  const std::size_t from = lo + (hi - lo) * part / parts, to = lo + (hi - lo) * (part + 1) / parts;
  if (from == to) return;
  // The game the part before ends with is all that part's, even where it reaches into ours.
  std::int64_t skip = -1, last = -1;
  if (from > lo)
    detail::read_block(directory, blocks, count, from - 1, [&](const Entry& e) {
      if (e.hash == hash) skip = e.game;
      return true;
    });
  bool done = false;
  for (std::size_t b = from; b < directory.size() && !done; ++b) {
    detail::read_block(directory, blocks, count, b, [&](const Entry& e) {
      if (e.hash < hash) return true;
      if (e.hash > hash || (b >= to && e.game != last)) return !(done = true);
      if (e.game == skip) return true;
      skip = -1;
      last = e.game;
      f(e);
      return true;
    });
  }
}

}  // namespace qm::positions
