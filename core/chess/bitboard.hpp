/*
 * Declares small constexpr bit operations, directional shifts and per-square attack lookups over
 * global tables filled by bitboard.cpp. Sliders index a magic slice with the board occupancy. None
 * of these lookups is valid before that file's static initializer has run.
 */
#pragma once
// Attack tables. Sliding pieces use magic bitboards found once at start-up.
#include <bit>

#include "chess/types.hpp"

namespace qm {

constexpr Bitboard FileABB = 0x0101010101010101ULL;
constexpr Bitboard Rank1BB = 0xFFULL;

constexpr Bitboard square_bb(Square s) { return Bitboard(1) << s; }
constexpr Bitboard file_bb(int f) { return FileABB << f; }
constexpr Bitboard rank_bb(int r) { return Rank1BB << (8 * r); }
inline int popcount(Bitboard b) { return std::popcount(b); }
inline Square lsb(Bitboard b) { return std::countr_zero(b); }
// Returns the lowest set square and clears it with b & (b - 1). b must be nonzero, since
// countr_zero of 0 is 64.
inline Square pop_lsb(Bitboard& b) {
  Square s = lsb(b);
  b &= b - 1;
  return s;
}
constexpr bool more_than_one(Bitboard b) { return b & (b - 1); }

// 8 and -8 move one rank. 9 and -7 move toward file 7, so they clear it first to stop wrapping,
// and 7 and -9 clear file A. Any other D gives 0.
template <int D>
constexpr Bitboard shift(Bitboard b) {
  if constexpr (D == 8) return b << 8;
  else if constexpr (D == -8) return b >> 8;
  else if constexpr (D == 9) return (b & ~file_bb(7)) << 9;
  else if constexpr (D == 7) return (b & ~FileABB) << 7;
  else if constexpr (D == -7) return (b & ~file_bb(7)) >> 7;
  else if constexpr (D == -9) return (b & ~FileABB) >> 9;
  else return 0;
}

template <Color C>
constexpr Bitboard pawn_attacks_bb(Bitboard b) {
  return C == White ? shift<7>(b) | shift<9>(b) : shift<-7>(b) | shift<-9>(b);
}

struct Magic {
  Bitboard mask;
  Bitboard magic;
  Bitboard* attacks;
  unsigned shift;
  // Drops bits outside the mask, multiplies, and keeps the top 64 - shift bits, giving an index
  // below 2^popcount(mask).
  unsigned index(Bitboard occupied) const { return unsigned(((occupied & mask) * magic) >> shift); }
};

namespace tables {
extern Bitboard pawn_attacks[2][64];
extern Bitboard knight_attacks[64];
extern Bitboard king_attacks[64];
extern Bitboard between[64][64];  // squares strictly between two aligned squares
extern Bitboard line[64][64];     // the whole line through two aligned squares, else 0
extern Magic rook_magics[64];
extern Magic bishop_magics[64];
}  // namespace tables

inline Bitboard pawn_attacks(Color c, Square s) { return tables::pawn_attacks[c][s]; }
inline Bitboard knight_attacks(Square s) { return tables::knight_attacks[s]; }
inline Bitboard king_attacks(Square s) { return tables::king_attacks[s]; }
// index ignores occupancy outside the mask, so the full board occupancy can be passed.
inline Bitboard rook_attacks(Square s, Bitboard occ) {
  const Magic& m = tables::rook_magics[s];
  return m.attacks[m.index(occ)];
}
inline Bitboard bishop_attacks(Square s, Bitboard occ) {
  const Magic& m = tables::bishop_magics[s];
  return m.attacks[m.index(occ)];
}
inline Bitboard queen_attacks(Square s, Bitboard occ) { return rook_attacks(s, occ) | bishop_attacks(s, occ); }
inline Bitboard between_bb(Square a, Square b) { return tables::between[a][b]; }
inline Bitboard line_bb(Square a, Square b) { return tables::line[a][b]; }

Bitboard attacks_bb(PieceType pt, Square s, Bitboard occ);

}  // namespace qm
