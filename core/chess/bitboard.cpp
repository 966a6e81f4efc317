/*
 * Fills the attack tables declared in the header once, during static initialization, through the
 * constructor of a file-level Init object. Rook and bishop attacks are precomputed for every
 * square and every relevant occupancy with fixed multipliers, and each square's slice is carved
 * from one shared table. Leaper and pawn tables come from step lists. The line and between tables
 * are then derived from the finished slider lookups, so the slider setup must run first.
 */
#include "chess/bitboard.hpp"

#include <array>
#include <cstdlib>

namespace qm {
namespace tables {
Bitboard pawn_attacks[2][64];
Bitboard knight_attacks[64];
Bitboard king_attacks[64];
Bitboard between[64][64];
Bitboard line[64][64];
Magic rook_magics[64];
Magic bishop_magics[64];
}  // namespace tables

namespace {

// init_magics hands out 2^popcount(mask) entries per square in turn, so this array must cover that
// sum over all 64 squares.
Bitboard rook_table[0x19000];
Bitboard bishop_table[0x1480];

constexpr int RookDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int BishopDirs[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

bool on_board(int f, int r) { return f >= 0 && f < 8 && r >= 0 && r < 8; }

// Each ray includes the first occupied square and stops there: a rook on d1 with d3 occupied gets
// d2 and d3 upward. With occ 0 it gives the empty-board reach.
Bitboard slide(const int (&dirs)[4][2], Square s, Bitboard occ) {
  Bitboard result = 0;
  for (const auto& d : dirs) {
    int f = file_of(s) + d[0], r = rank_of(s) + d[1];
    while (on_board(f, r)) {
      Square t = make_square(f, r);
      result |= square_bb(t);
      if (occ & square_bb(t)) break;
      f += d[0];
      r += d[1];
    }
  }
  return result;
}

// Steps that leave the board are dropped, so a knight on a1 gets only b3 and c2.
Bitboard step_attacks(Square s, std::initializer_list<std::array<int, 2>> steps) {
  Bitboard b = 0;
  for (auto [df, dr] : steps)
    if (on_board(file_of(s) + df, rank_of(s) + dr)) b |= square_bb(make_square(file_of(s) + df, rank_of(s) + dr));
  return b;
}

// Magic multipliers, found once by a random search over sparse numbers and
// fixed here so start-up does no searching.
constexpr Bitboard RookMagicNumbers[64] = {
    0x1080004008801020ULL, 0x0840092002c03000ULL, 0x1900200010400900ULL, 0x0880100008000480ULL,
    0x4200100420080200ULL, 0x8100020100080400ULL, 0x0200040110886200ULL, 0x0200008040220411ULL,
    0x0404800084400220ULL, 0x0000401000402000ULL, 0x0086001081220440ULL, 0x0408800800100280ULL,
    0x000a001201040820ULL, 0x8848800200840080ULL, 0x4001000100040200ULL, 0x0442000102105084ULL,
    0x9080010020804100ULL, 0x0040404000201009ULL, 0x0000808010002009ULL, 0x2200090021d00100ULL,
    0x0008008008040080ULL, 0x0004004002010040ULL, 0x0011040008015042ULL, 0x00000a0001768104ULL,
    0x0000800080204009ULL, 0x2010004140002001ULL, 0x9800200280100080ULL, 0x1000100080080080ULL,
    0x0442000a00049020ULL, 0x2100040080020080ULL, 0x0800120400900148ULL, 0x0010040a00128541ULL,
    0x2800804000800030ULL, 0x1010002000400041ULL, 0x4000200011004100ULL, 0x0610008410800800ULL,
    0x0400802402800800ULL, 0xc100020080800400ULL, 0x0002000802000401ULL, 0x0182085882000401ULL,
    0x0220204000808000ULL, 0x2860100040024022ULL, 0x0001002004110040ULL, 0x99101042000a0020ULL,
    0x0004080004008080ULL, 0x0010040002008080ULL, 0x2012004881020004ULL, 0x8300842444820011ULL,
    0x0088403882010200ULL, 0x0820400080210100ULL, 0x0110910040a00300ULL, 0x0801100280080480ULL,
    0x0242009008200600ULL, 0x1002000489500200ULL, 0x0040800200010080ULL, 0x0091800041000080ULL,
    0x0000209300488001ULL, 0x04c1002414824001ULL, 0x020020000b001041ULL, 0x7000100004200901ULL,
    0x8002002004100802ULL, 0x30010002084c0007ULL, 0x0888221800813004ULL, 0x4000002840840112ULL,
};
constexpr Bitboard BishopMagicNumbers[64] = {
    0x1010900200902200ULL, 0x0260046086204080ULL, 0x0804087081012c80ULL, 0x0008208a240a1084ULL,
    0x0004042080020020ULL, 0x8019100210008080ULL, 0x0400480444212004ULL, 0xa200240c02882800ULL,
    0xa0a0042008410102ULL, 0x064a08010802004aULL, 0x0008080204322440ULL, 0x0031280600400200ULL,
    0x0000240504100c00ULL, 0x1404020804040400ULL, 0x39a0042104022012ULL, 0x0000802092101005ULL,
    0x0010602420021c44ULL, 0x2020000802841044ULL, 0x15c0800802031022ULL, 0x0084000804240800ULL,
    0x0013002820080001ULL, 0x050102008080c008ULL, 0x8040882062082000ULL, 0x5001840044208810ULL,
    0x0002400110108201ULL, 0x0110080022424421ULL, 0x0800a60410040844ULL, 0x1144040080410200ULL,
    0x0106001002005001ULL, 0x1811050012048080ULL, 0x80020c0800410800ULL, 0x8001204011040880ULL,
    0x048484404a200284ULL, 0x0000901004040480ULL, 0x5224004800210204ULL, 0x05a6008020020201ULL,
    0x0010220200002008ULL, 0x0632080201404044ULL, 0x100801004c010818ULL, 0x0011012601a10444ULL,
    0x0004112441071021ULL, 0x8812021004060314ULL, 0x0000082690000801ULL, 0xc000020212000400ULL,
    0x0000084104002442ULL, 0x0081100101100200ULL, 0x7288816102018404ULL, 0x9408008c0048208aULL,
    0x08040c0208440200ULL, 0x0000440088080400ULL, 0x00200d0290d00160ULL, 0x4000000020880008ULL,
    0x000840a002048001ULL, 0x0001204410208400ULL, 0x4040880280861288ULL, 0x20103c0800604100ULL,
    0x050841040101c000ULL, 0x2020102401241040ULL, 0x4a12000024020800ULL, 0x3201000c00420200ULL,
    0xa559000004050408ULL, 0x1102440892080a10ULL, 0x0400402849046080ULL, 0x0060111001090121ULL,
};

void init_magics(const int (&dirs)[4][2], const Bitboard (&numbers)[64], Bitboard* table, Magic* magics) {
  Bitboard* next_table = table;
  for (Square s = 0; s < 64; ++s) {
    // Edges exclude ranks 1 and 8 and files a and h, except the piece's own rank and file, because
    // a ray's last square is attacked whatever its occupancy. A rook on d4 keeps 10 bits; a rook
    // on a1 keeps a2–a7 and b1–g1, 12 bits.
    Bitboard edges = ((rank_bb(0) | rank_bb(7)) & ~rank_bb(rank_of(s))) | ((file_bb(0) | file_bb(7)) & ~file_bb(file_of(s)));
    Magic& m = magics[s];
    m.mask = slide(dirs, s, 0) & ~edges;
    // Keeping only the top bits of the product gives an index below 2^bits: 10 bits give shift 54
    // and indexes 0–1023.
    m.shift = 64 - popcount(m.mask);
    m.magic = numbers[s];
    m.attacks = next_table;
    Bitboard b = 0;
    do {  // Carry-Rippler walk over every subset of the mask
      m.attacks[m.index(b)] = slide(dirs, s, b);
      // (b - mask) & mask steps to the next subset, starting from 0 and returning to 0 after the
      // last, so all 2^bits subsets are visited. Subsets that share an index must yield equal
      // attacks, or the later write wins.
      b = (b - m.mask) & m.mask;
    } while (b);
    // Moves past this square's 2^bits entries so the next slice does not overlap it.
    next_table += Bitboard(1) << popcount(m.mask);
  }
}

struct Init {
  Init() {

    // Sliders are set up first because the line/between loop below calls attacks_bb, which reads
    // these tables.
    init_magics(RookDirs, RookMagicNumbers, rook_table, tables::rook_magics);
    init_magics(BishopDirs, BishopMagicNumbers, bishop_table, tables::bishop_magics);
    for (Square s = 0; s < 64; ++s) {
      tables::pawn_attacks[White][s] = step_attacks(s, {{-1, 1}, {1, 1}});
      tables::pawn_attacks[Black][s] = step_attacks(s, {{-1, -1}, {1, -1}});
      tables::knight_attacks[s] = step_attacks(s, {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}});
      tables::king_attacks[s] = step_attacks(s, {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}});
    }
    for (Square a = 0; a < 64; ++a)
      for (Square b = 0; b < 64; ++b) {
        if (a == b) continue;
        // A pair is aligned for at most one of the two types, so each entry is written once at
        // most. Unaligned pairs keep the zero of static storage.
        for (PieceType pt : {Bishop, Rook}) {
          if (!(attacks_bb(pt, a, 0) & square_bb(b))) continue;
          // Both ends' empty-board reach overlaps along their shared line, and adding the two
          // squares completes it: a1 and a3 give the whole a-file.
          tables::line[a][b] = (attacks_bb(pt, a, 0) & attacks_bb(pt, b, 0)) | square_bb(a) | square_bb(b);
          // Each side's reach, blocked by the other, stops at it, so the overlap is strictly
          // between: a1 and a3 give a2, and adjacent squares give 0.
          tables::between[a][b] = attacks_bb(pt, a, square_bb(b)) & attacks_bb(pt, b, square_bb(a));
        }
      }
  }
};
const Init init;

}  // namespace

// Pawns and any other type give 0, because pawn attacks depend on colour and are read with
// pawn_attacks.
Bitboard attacks_bb(PieceType pt, Square s, Bitboard occ) {
  switch (pt) {
    case Knight: return knight_attacks(s);
    case Bishop: return bishop_attacks(s, occ);
    case Rook: return rook_attacks(s, occ);
    case Queen: return queen_attacks(s, occ);
    case King: return king_attacks(s);
    default: return 0;
  }
}

}  // namespace qm
