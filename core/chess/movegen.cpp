/*
 * Generates the legal moves of the side to move, resolving checks and pins while generating
 * instead of playing moves and undoing them. One templated generate covers king moves, the check
 * target, pins, castling, pieces, pawns and en passant, in that order, and hands each batch of
 * destinations to a sink. ListSink writes Move objects into a MoveList, while CountSink only adds
 * popcounts, which lets count_legal count leaf moves without building any.
 */
#include "chess/movegen.hpp"

namespace qm {

namespace {

// Appends one Move per destination bit, advancing list.size from where generate_legal reset it to
// zero.
struct ListSink {
  MoveList& list;
  void targets(Square from, Bitboard to) {
    while (to) list.moves[list.size++] = Move(from, pop_lsb(to));
  }
  // Delta is the shift that moved the pawns, so the origin comes back as t - Delta; for example, a
  // push with Delta 8 landing on 28 came from 20.
  template <int Delta>
  void pawn_targets(Bitboard to) {
    while (to) {
      Square t = pop_lsb(to);
      list.moves[list.size++] = Move(t - Delta, t);
    }
  }
  // Each promotion square yields four moves, queen first.
  template <int Delta>
  void promotions(Bitboard to) {
    while (to) {
      Square t = pop_lsb(to);
      for (PieceType pt : {Queen, Rook, Bishop, Knight})
        list.moves[list.size++] = Move::make(t - Delta, t, Move::Promotion, pt);
    }
  }
  void special(Move m) { list.moves[list.size++] = m; }
};

// Counts exactly what ListSink would append: one per destination bit, four per promotion square
// and one per special move.
struct CountSink {
  std::uint64_t n = 0;
  void targets(Square, Bitboard to) { n += popcount(to); }
  template <int>
  void pawn_targets(Bitboard to) { n += popcount(to); }
  template <int>
  void promotions(Bitboard to) { n += 4 * popcount(to); }
  void special(Move) { ++n; }
};

template <Color Us, class Sink>
void generate(const Position& pos, Sink& sink) {
  constexpr Color Them = ~Us;
  constexpr int Up = Us == White ? 8 : -8;
  constexpr int UpLeft = Us == White ? 7 : -9;   // towards the a-file
  constexpr int UpRight = Us == White ? 9 : -7;  // towards the h-file
  // A single push that lands on Rank3 came from the pawn's start rank, so only those pawns may
  // push again. Rank8 is the promotion rank.
  constexpr Bitboard Rank3 = rank_bb(Us == White ? 2 : 5);
  constexpr Bitboard Rank8 = rank_bb(Us == White ? 7 : 0);

  const Bitboard occ = pos.pieces();
  const Bitboard ours = pos.pieces(Us);
  const Bitboard theirs = pos.pieces(Them);
  const Square ksq = pos.king_square(Us);

  // King moves: squares attacked with the king lifted off the board are forbidden.
  const Bitboard occ_no_king = occ ^ square_bb(ksq);
  Bitboard king_to = king_attacks(ksq) & ~ours;
  for (Bitboard b = king_to; b;) {
    Square t = pop_lsb(b);
    if (pos.attackers_to(t, occ_no_king) & theirs) king_to ^= square_bb(t);
  }
  sink.targets(ksq, king_to);

  const Bitboard checkers = pos.attackers_to(ksq, occ) & theirs;
  // In double check only the king can move, and its moves are already emitted.
  if (more_than_one(checkers)) return;
  // With one checker, other pieces must capture it or land between it and the king; with no
  // checker, every square is allowed.
  const Bitboard target = checkers ? between_bb(ksq, lsb(checkers)) | checkers : ~Bitboard(0);
  const Bitboard to_mask = target & ~ours;

  Bitboard pinned = 0;
  {
    // Snipers are enemy sliders that would reach the king on an empty board. If exactly one piece
    // stands between a sniper and the king, that piece is pinned when it is ours.
    Bitboard snipers = (rook_attacks(ksq, 0) & pos.pieces(Them, Rook, Queen)) |
                       (bishop_attacks(ksq, 0) & pos.pieces(Them, Bishop, Queen));
    while (snipers) {
      Bitboard b = between_bb(ksq, pop_lsb(snipers)) & occ;
      if (!more_than_one(b)) pinned |= b & ours;
    }
  }

  // Castling: never out of check, never through an attacked square.
  if (!checkers) {
    const int cr = pos.castling_rights();
    constexpr int OO = Us == White ? WhiteOO : BlackOO, OOO = Us == White ? WhiteOOO : BlackOOO;
    // K is the king's home square, and the king moves two squares. Holding a right is taken to
    // mean that king and rook are home, which from_fen's checks and do_move's masks maintain.
    // Queen-side needs three empty squares, but only the two the king crosses must be unattacked.
    constexpr Square K = Us == White ? 4 : 60;
    auto safe = [&](Square s) { return !(pos.attackers_to(s, occ) & theirs); };
    if ((cr & OO) && !(occ & (square_bb(K + 1) | square_bb(K + 2))) && safe(K + 1) && safe(K + 2))
      sink.special(Move::make(K, K + 2, Move::Castling));
    if ((cr & OOO) && !(occ & (square_bb(K - 1) | square_bb(K - 2) | square_bb(K - 3))) && safe(K - 1) && safe(K - 2))
      sink.special(Move::make(K, K - 2, Move::Castling));
  }

  // Pieces.
  for (PieceType pt : {Knight, Bishop, Rook, Queen}) {
    for (Bitboard b = pos.pieces(Us, pt); b;) {
      Square from = pop_lsb(b);
      Bitboard to = attacks_bb(pt, from, occ) & to_mask;
      // A pinned piece keeps only destinations on the line through its king, that is, along the
      // pin.
      if (pinned & square_bb(from)) to &= line_bb(ksq, from);
      sink.targets(from, to);
    }
  }

  // Pawns: free ones in bulk by shifting, pinned ones only along their pin line.
  const Bitboard pawns = pos.pieces(Us, Pawn);
  const Bitboard empty = ~occ;
  auto pawn_moves = [&](Bitboard set, Bitboard allowed) {
    Bitboard push1 = shift<Up>(set) & empty;
    // push2 is built from push1 before push1 is narrowed to target, so a single push that does not
    // answer check can still lead to a double push that blocks it.
    Bitboard push2 = shift<Up>(push1 & Rank3) & empty & target & allowed;
    push1 &= target & allowed;
    Bitboard capl = shift<UpLeft>(set) & theirs & target & allowed;
    Bitboard capr = shift<UpRight>(set) & theirs & target & allowed;
    sink.template pawn_targets<Up>(push1 & ~Rank8);
    sink.template pawn_targets<2 * Up>(push2);
    sink.template pawn_targets<UpLeft>(capl & ~Rank8);
    sink.template pawn_targets<UpRight>(capr & ~Rank8);
    sink.template promotions<Up>(push1 & Rank8);
    sink.template promotions<UpLeft>(capl & Rank8);
    sink.template promotions<UpRight>(capr & Rank8);
  };
  // Free pawns are handled in one bulk call; pinned pawns one at a time, each limited to its own
  // pin line.
  pawn_moves(pawns & ~pinned, ~Bitboard(0));
  for (Bitboard b = pawns & pinned; b;) {
    Square from = pop_lsb(b);
    pawn_moves(square_bb(from), line_bb(ksq, from));
  }

  const Square ep = pos.ep_square();
  if (ep != NoSquare) {
    // Capturing pawns are found by the reverse pawn attack from the ep square. Each capture goes
    // through is_legal, because removing two pawns from one rank can expose the king in a way the
    // pin mask cannot see.
    for (Bitboard b = pawn_attacks(Them, ep) & pawns; b;) {
      Move m = Move::make(pop_lsb(b), ep, Move::EnPassant);
      if (pos.is_legal(m)) sink.special(m);
    }
  }
}

template <class Sink>
void generate(const Position& pos, Sink& sink) {
  if (pos.side_to_move() == White) generate<White>(pos, sink);
  else generate<Black>(pos, sink);
}

}  // namespace

void generate_legal(const Position& pos, MoveList& list) {
  list.size = 0;
  ListSink sink{list};
  generate(pos, sink);
}

std::uint64_t count_legal(const Position& pos) {
  CountSink sink;
  generate(pos, sink);
  return sink.n;
}

// Counts every move, though only whether the count is zero matters here.
bool has_legal_move(const Position& pos) { return count_legal(pos) != 0; }

}  // namespace qm
