#include "pgn/position_key.hpp"

#include <array>
#include <bit>
#include <cstring>

// A rank is written with two byte shuffles where SSSE3 is there (x86-64-v2 builds), else by a loop.
#if defined(__SSSE3__) && defined(__x86_64__)
#define QM_RANK_SHUFFLE 1
#include <tmmintrin.h>
#else
#define QM_RANK_SHUFFLE 0
#endif

namespace qm {

PositionKeyWriter::PositionKeyWriter(const Position& pos) {
  for (int rank = 0; rank < 8; ++rank) write_rank(pos, rank);
}

void PositionKeyWriter::moved(const Position& pos, Move m) {
  // Castling, en passant and promotion change no rank other than these two.
  write_rank(pos, rank_of(m.from()));
  if (rank_of(m.to()) != rank_of(m.from())) write_rank(pos, rank_of(m.to()));
}

namespace {

// The FEN text of a rank depends on which squares are occupied: the digits
// are fixed by that, and each occupied file has its place for a letter.
struct RankPattern {
  std::uint64_t digits;  // the text with the letters' places left zero, first character lowest
  std::uint64_t gather;  // byte by byte: the file whose letter goes there, or 0x80 for a digit
  std::uint8_t length;
};

constexpr std::array<RankPattern, 256> make_patterns() {
  std::array<RankPattern, 256> patterns{};
  for (int occupied = 0; occupied < 256; ++occupied) {
    RankPattern& p = patterns[occupied];
    int length = 0, empty = 0;
    p.gather = 0x8080808080808080ULL;
    const auto put_digit = [&] {
      if (empty) p.digits |= std::uint64_t('0' + empty) << (8 * length++);
      empty = 0;
    };
    for (int file = 0; file < 8; ++file) {
      if (!(occupied & (1 << file))) {
        ++empty;
        continue;
      }
      put_digit();
      p.gather = (p.gather & ~(std::uint64_t(0xFF) << (8 * length))) | std::uint64_t(file) << (8 * length);
      ++length;
    }
    put_digit();
    p.length = std::uint8_t(length);
  }
  return patterns;
}
constexpr std::array<RankPattern, 256> Patterns = make_patterns();
static_assert(std::endian::native == std::endian::little, "ranks are copied out as words, first character lowest");

// Zero for no piece, so an empty file adds nothing wherever it lands.
constexpr char Letters[16] = {0, 'P', 'N', 'B', 'R', 'Q', 'K', 0, 0, 'p', 'n', 'b', 'r', 'q', 'k', 0};

}  // namespace

void PositionKeyWriter::write_rank(const Position& pos, int rank) {
  const RankPattern& p = Patterns[(pos.pieces() >> (8 * rank)) & 0xFF];
  std::uint64_t text = p.digits;
#if QM_RANK_SHUFFLE
  // Two byte shuffles: pieces to letters, then the letters to their places.
  const __m128i letters = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Letters)),
                                           _mm_cvtsi64_si128(std::int64_t(pos.rank_pieces(rank))));
  text |= std::uint64_t(_mm_cvtsi128_si64(_mm_shuffle_epi8(letters, _mm_cvtsi64_si128(std::int64_t(p.gather)))));
#else
  // The same gathering byte by byte, built in a register without branches:
  // whether a square holds a piece is as good as random, and bytes stored one
  // by one then read back as a word stall the CPU.
  for (int at = 0; at < 8; ++at) {
    const unsigned file = unsigned(p.gather >> (8 * at)) & 0xFF;
    const std::uint64_t letter = std::uint8_t(Letters[pos.piece_on(make_square(int(file & 7), rank))]);
    text |= (file < 8 ? letter : 0) << (8 * at);
  }
#endif
  ranks_[rank] = text;
  lengths_[rank] = p.length;
}

std::string PositionKeyWriter::key(const Position& pos) const {
  // Each rank is copied as a whole word and the end moved back to its length.
  char buffer[8 * 9 + 16];
  char* out = buffer;
  for (int rank = 7; rank >= 0; --rank) {
    std::memcpy(out, &ranks_[rank], 8);
    out += lengths_[rank];
    *out++ = rank ? '/' : ' ';
  }
  *out++ = pos.side_to_move() == White ? 'w' : 'b';
  *out++ = ' ';
  const int castling = pos.castling_rights();
  if (!castling) *out++ = '-';
  if (castling & WhiteOO) *out++ = 'K';
  if (castling & WhiteOOO) *out++ = 'Q';
  if (castling & BlackOO) *out++ = 'k';
  if (castling & BlackOOO) *out++ = 'q';
  *out++ = ' ';
  const Square ep = pos.ep_square();
  if (ep == NoSquare) {
    *out++ = '-';
  } else {
    *out++ = char('a' + file_of(ep));
    *out++ = char('1' + rank_of(ep));
  }
  return std::string(buffer, out);
}

}  // namespace qm
