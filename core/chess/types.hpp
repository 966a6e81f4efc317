/*
 * Fixes compact encodings for the board vocabulary. A Piece keeps its colour in bit 3 and its type
 * in the low three bits, so make_piece, type_of and color_of are only shifts and masks. A Square
 * keeps its file in the low three bits and its rank above them. A Move packs from, to, kind and
 * promotion piece into 16 bits.
 */
#pragma once
// Basic chess vocabulary: squares, pieces, moves. Square 0 is a1, 63 is h8.
#include <cstdint>

namespace qm {

using Bitboard = std::uint64_t;

enum Color : int { White, Black };
constexpr Color operator~(Color c) { return Color(c ^ 1); }

enum PieceType : int { NoPieceType, Pawn, Knight, Bishop, Rook, Queen, King };

// A byte each: the board is copied with every position, once a move when reading PGN.
enum Piece : std::uint8_t {
  NoPiece,
  WPawn = 1, WKnight, WBishop, WRook, WQueen, WKing,
  BPawn = 9, BKnight, BBishop, BRook, BQueen, BKing,
};
// For example, make_piece(Black, Rook) is (1 << 3) | 4 = 12, which is BRook.
constexpr Piece make_piece(Color c, PieceType pt) { return Piece((c << 3) | pt); }
constexpr PieceType type_of(Piece p) { return PieceType(p & 7); }
constexpr Color color_of(Piece p) { return Color(p >> 3); }

using Square = int;
constexpr Square NoSquare = 64;
constexpr int file_of(Square s) { return s & 7; }
constexpr int rank_of(Square s) { return s >> 3; }
constexpr Square make_square(int file, int rank) { return rank * 8 + file; }
// Xor with 56 flips the rank for Black only: e1 (4) becomes e8 (60), and White squares are left
// unchanged.
constexpr Square relative_square(Color c, Square s) { return s ^ (c * 56); }
constexpr int relative_rank(Color c, int rank) { return rank ^ (c * 7); }
constexpr int pawn_push(Color c) { return c == White ? 8 : -8; }

enum CastlingRight : int {
  NoCastling = 0,
  WhiteOO = 1, WhiteOOO = 2, BlackOO = 4, BlackOOO = 8,
  AnyCastling = 15,
};

// 16-bit move: from (6) | to (6) | kind (2) | promotion piece - Knight (2).
class Move {
 public:
  enum Kind : std::uint16_t { Normal = 0, Promotion = 1, EnPassant = 2, Castling = 3 };

  constexpr Move() = default;
  constexpr Move(Square from, Square to) : v_(std::uint16_t(from | (to << 6))) {}
  // The promotion piece is stored as promo - Knight in two bits, so only Knight to Queen fit, and
  // the default keeps those bits at zero. For example, a7a8q is 48 | 56 << 6 | 1 << 12 | 3 << 14 =
  // 56880.
  static constexpr Move make(Square from, Square to, Kind k, PieceType promo = Knight) {
    Move m;
    m.v_ = std::uint16_t(from | (to << 6) | (k << 12) | ((promo - Knight) << 14));
    return m;
  }
  static constexpr Move none() { return Move(); }

  constexpr Square from() const { return v_ & 63; }
  constexpr Square to() const { return (v_ >> 6) & 63; }
  constexpr Kind kind() const { return Kind((v_ >> 12) & 3); }
  // This reads Knight whenever those bits are zero, so it has meaning only when kind() is
  // Promotion.
  constexpr PieceType promotion() const { return PieceType(((v_ >> 14) & 3) + Knight); }
  // Zero is a move from a1 to a1 of kind Normal, which no real move has.
  constexpr bool is_none() const { return v_ == 0; }
  constexpr std::uint16_t raw() const { return v_; }
  constexpr bool operator==(const Move&) const = default;

 private:
  std::uint16_t v_ = 0;
};

}  // namespace qm
