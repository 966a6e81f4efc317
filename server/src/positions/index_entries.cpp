#include "positions/index_entries.hpp"

namespace qm::positions {

namespace {

void put_varuint(std::string& out, std::uint64_t v) {
  for (; v >= 0x80; v >>= 7) out += char(v | 0x80);
  out += char(v);
}

}  // namespace

// Per entry: the hash delta (not for a block's first entry), the game (or its delta under the
// same hash) shifted left over the main-line bit, the full hash (a block's first entry only), and
// the move byte.
void BlockWriter::add(const Entry& e) {
  if (in_block_ == 0) {
    directory_.push_back({e.hash, written_ + buf_.size()});
    put_varuint(buf_, std::uint64_t(e.game) << 1 | e.main);
    for (int k = 0; k < 8; ++k) buf_ += char(e.hash >> (8 * k));
  } else {
    const std::uint64_t delta = e.hash - last_.hash;
    put_varuint(buf_, delta);
    put_varuint(buf_, std::uint64_t(delta == 0 ? e.game - last_.game : e.game) << 1 | e.main);
  }
  buf_ += char(e.move);
  last_ = e;
  ++entries_;
  if (++in_block_ == BlockEntries) in_block_ = 0;
}

}  // namespace qm::positions
