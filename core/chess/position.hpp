#pragma once
// A chess position with make/unmake. The en-passant square is kept only when
// an en-passant capture is really legal, so equal positions get equal FENs,
// keys and hashes whatever move order led to them.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "chess/bitboard.hpp"

namespace qm {

struct StateInfo {
  int castling = NoCastling;
  Square ep = NoSquare;
  int rule50 = 0;
  std::uint64_t key = 0;
  Piece captured = NoPiece;
  Bitboard checkers = 0;  // of the side to move's king: read for every move's legality and check mark
  StateInfo* prev = nullptr;
};

class Position {
 public:
  static constexpr std::string_view StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

  Position() = default;
  Position(const Position& other) { *this = other; }
  // A copy keeps the current position only, not the move history behind it.
  Position& operator=(const Position& other);

  // Reads four to six FEN fields; on failure returns nothing and sets `error`
  // to the reason. With `repairs`, fields a game can be played without are
  // mended instead of refused: impossible castling rights and en-passant
  // squares are dropped, a half-move clock that is no number reads as 0 and a
  // full-move number below 1 as 1; `repairs` then says what was mended, and
  // stays empty when nothing was.
  static std::optional<Position> from_fen(std::string_view fen, std::string* error = nullptr, std::string* repairs = nullptr);
  static Position start();

  std::string fen() const;
  std::string placement() const;

  Color side_to_move() const { return side_; }
  Piece piece_on(Square s) const { return board_[s]; }
  // The eight pieces of a rank, a byte each, file a in the lowest byte.
  std::uint64_t rank_pieces(int rank) const {
    std::uint64_t pieces;
    std::memcpy(&pieces, board_ + 8 * rank, 8);
    return pieces;
  }
  Bitboard pieces() const { return by_type_[0]; }
  Bitboard pieces(Color c) const { return by_color_[c]; }
  Bitboard pieces(PieceType pt) const { return by_type_[pt]; }
  Bitboard pieces(Color c, PieceType pt) const { return by_color_[c] & by_type_[pt]; }
  Bitboard pieces(Color c, PieceType a, PieceType b) const { return by_color_[c] & (by_type_[a] | by_type_[b]); }
  Square king_square(Color c) const { return lsb(pieces(c, King)); }
  int castling_rights() const { return st_->castling; }
  Square ep_square() const { return st_->ep; }
  int rule50() const { return st_->rule50; }
  int fullmove_number() const { return 1 + game_ply_ / 2; }
  std::uint64_t hash() const { return st_->key; }

  Bitboard attackers_to(Square s, Bitboard occupied) const;
  Bitboard checkers() const { return st_->checkers; }
  bool in_check() const { return checkers() != 0; }
  // Pieces of the side to move that stand alone between their king and an enemy slider.
  Bitboard pinned() const;

  bool is_capture(Move m) const { return m.kind() == Move::EnPassant || (m.kind() != Move::Castling && board_[m.to()]); }
  // For a move that follows the piece's movement rules: does it leave the own king safe?
  bool is_legal(Move m) const;

  void do_move(Move m, StateInfo& new_state);
  void undo_move(Move m);

  bool is_checkmate() const;
  bool is_stalemate() const;
  bool is_insufficient_material() const;
  // How often the current position occurred before in the history kept by do_move.
  int repetitions() const;
  bool is_threefold() const { return repetitions() >= 2; }

 private:
  void put(Piece p, Square s);
  void remove(Square s);
  void move_piece(Square from, Square to);
  bool legal_ep_capture_exists(Square ep) const;
  std::uint64_t compute_key() const;
  Bitboard compute_checkers() const { return attackers_to(king_square(side_), pieces()) & pieces(~side_); }

  Piece board_[64] = {};
  Bitboard by_type_[7] = {};
  Bitboard by_color_[2] = {};
  Color side_ = White;
  int game_ply_ = 0;
  StateInfo root_;
  StateInfo* st_ = &root_;
};

}  // namespace qm
