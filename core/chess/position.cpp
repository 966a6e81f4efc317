/*
 * Holds a board as a piece array plus bitboards by type and by colour, with a chain of StateInfo
 * records for what the board alone cannot restore. That includes castling rights, the en passant
 * square, the half-move clock, the captured piece, the checkers and the Zobrist key. from_fen
 * builds the root state, mending bad fields on request. do_move links a caller-owned StateInfo
 * onto the chain and updates board and key incrementally; undo_move restores the board and unlinks
 * it. Calls must therefore pair up in reverse order, and each StateInfo must outlive its move.
 */
#include "chess/position.hpp"

#include <array>
#include <charconv>
#include <cstring>

#include "chess/movegen.hpp"
#include "chess/zobrist.hpp"

namespace qm {

namespace {

// Indexed by Piece value in both directions, so the order must match the Piece encoding. The
// blanks are not pieces, which is why from_fen rejects a space explicitly.
constexpr std::string_view PieceChars = " PNBRQK  pnbrqk";

// Castling rights lost when a piece leaves or lands on a square.
constexpr std::array<int, 64> make_castling_masks() {
  std::array<int, 64> m{};
  // do_move ANDs the masks of a move's two squares, so moving the king or a rook off home, or
  // capturing on a rook's home square, drops the matching rights.
  for (auto& v : m) v = AnyCastling;
  m[0] = ~WhiteOOO & AnyCastling;
  m[7] = ~WhiteOO & AnyCastling;
  m[4] = ~(WhiteOO | WhiteOOO) & AnyCastling;
  m[56] = ~BlackOOO & AnyCastling;
  m[63] = ~BlackOO & AnyCastling;
  m[60] = ~(BlackOO | BlackOOO) & AnyCastling;
  return m;
}
constexpr std::array<int, 64> CastlingMask = make_castling_masks();

std::optional<int> parse_number(std::string_view s) {
  int v = 0;
  // More than six characters is refused, keeping the value well inside int.
  if (s.empty() || s.size() > 6) return std::nullopt;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// Returns false so a caller can write fail(...), std::nullopt in one return.
bool fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

}  // namespace

Position& Position::operator=(const Position& other) {
  if (this == &other) return *this;
  // Fixed-size memcpy is inlined; std::copy here became three library calls,
  // and PGN import copies a position per move.
  std::memcpy(board_, other.board_, sizeof board_);
  std::memcpy(by_type_, other.by_type_, sizeof by_type_);
  std::memcpy(by_color_, other.by_color_, sizeof by_color_);
  side_ = other.side_;
  game_ply_ = other.game_ply_;
  // Only the current state is copied, into root_, with prev cleared. The copy owns no pointer into
  // the source's chain and cannot undo moves made before the copy.
  root_ = *other.st_;
  root_.prev = nullptr;
  st_ = &root_;
  return *this;
}

Position Position::start() { return *from_fen(StartFen); }

std::optional<Position> Position::from_fen(std::string_view fen, std::string* error, std::string* repairs) {
  if (repairs) repairs->clear();
  std::string_view fields[6];
  int n = 0;
  for (size_t i = 0; i < fen.size();) {
    while (i < fen.size() && (fen[i] == ' ' || fen[i] == '\t' || fen[i] == '\n' || fen[i] == '\r')) ++i;
    size_t j = i;
    while (j < fen.size() && fen[j] != ' ' && fen[j] != '\t' && fen[j] != '\n' && fen[j] != '\r') ++j;
    if (j > i) {
      if (n == 6) return fail(error, "FEN has more than six fields"), std::nullopt;
      fields[n++] = fen.substr(i, j - i);
    }
    i = j;
  }
  // Only the two counters may be missing; they default to a half-move clock of 0 and a full-move
  // number of 1 below.
  if (n < 4) return fail(error, "FEN needs at least four fields (placement, side, castling, en passant)"), std::nullopt;

  Position pos;
  // Placement is read from rank 8 down, file a to h.
  int rank = 7, file = 0;
  for (char c : fields[0]) {
    if (c == '/') {
      if (file != 8) return fail(error, "FEN rank " + std::to_string(rank + 1) + " does not have eight squares"), std::nullopt;
      if (--rank < 0) return fail(error, "FEN placement has more than eight ranks"), std::nullopt;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
      if (file > 8) return fail(error, "FEN rank " + std::to_string(rank + 1) + " has more than eight squares"), std::nullopt;
    } else {
      size_t idx = PieceChars.find(c);
      if (idx == std::string_view::npos || c == ' ')
        return fail(error, std::string("FEN placement has an unknown piece '") + c + "'"), std::nullopt;
      if (file > 7) return fail(error, "FEN rank " + std::to_string(rank + 1) + " has more than eight squares"), std::nullopt;
      pos.put(Piece(idx), make_square(file++, rank));
    }
  }
  // Also catches a last rank shorter than eight squares, which no '/' checked.
  if (rank != 0 || file != 8) return fail(error, "FEN placement does not have eight full ranks"), std::nullopt;

  for (Color c : {White, Black}) {
    int kings = popcount(pos.pieces(c, King));
    const char* name = c == White ? "white" : "black";
    if (kings == 0) return fail(error, std::string("FEN has no ") + name + " king"), std::nullopt;
    if (kings > 1) return fail(error, std::string("FEN has more than one ") + name + " king"), std::nullopt;
  }
  if (pos.pieces(Pawn) & (rank_bb(0) | rank_bb(7))) return fail(error, "FEN has a pawn on the first or last rank"), std::nullopt;

  if (fields[1] == "w") pos.side_ = White;
  else if (fields[1] == "b") pos.side_ = Black;
  else return fail(error, "FEN side to move must be 'w' or 'b'"), std::nullopt;

  // The side that just moved may not be left in check.
  if (pos.attackers_to(pos.king_square(~pos.side_), pos.pieces()) & pos.pieces(pos.side_))
    return fail(error, "FEN has the side not to move in check"), std::nullopt;

  StateInfo& st = pos.root_;
  st.checkers = pos.compute_checkers();
  // A field the moves can do without: mended and noted when asked to, refused otherwise.
  const auto mend = [&](std::string refusal, std::string repair) {
    if (!repairs) return fail(error, std::move(refusal));
    if (!repairs->empty()) *repairs += "; ";
    *repairs += repair;
    return true;
  };
  if (fields[2] != "-") {
    bool unknown_noted = false;  // once per field: a letter may be a byte of a longer character
    for (char c : fields[2]) {
      int right = NoCastling;
      Square king = 0, rook = 0;
      switch (c) {
        case 'K': right = WhiteOO, king = 4, rook = 7; break;
        case 'Q': right = WhiteOOO, king = 4, rook = 0; break;
        case 'k': right = BlackOO, king = 60, rook = 63; break;
        case 'q': right = BlackOOO, king = 60, rook = 56; break;
        default:
          if (!repairs) return fail(error, std::string("FEN castling field has an unknown letter '") + c + "'"), std::nullopt;
          if (!unknown_noted) mend({}, "unknown castling letters in '" + std::string(fields[2]) + "' dropped");
          unknown_noted = true;
          continue;
      }
      Color c_side = right & (WhiteOO | WhiteOOO) ? White : Black;
      // A right is dropped when repeated, or when the king or rook is not on its home square; for
      // example, "K" with no white rook on square 7.
      if ((st.castling & right) || pos.board_[king] != make_piece(c_side, King) || pos.board_[rook] != make_piece(c_side, Rook)) {
        if (!mend(std::string("FEN castling right '") + c + "' is impossible in this position",
                  std::string("impossible castling right '") + c + "' dropped"))
          return std::nullopt;
        continue;
      }
      st.castling |= right;
    }
  }

  if (fields[3] != "-") {
    std::string_view f = fields[3];
    Color us = pos.side_;
    // Only a square on rank 6 with White to move, or rank 3 with Black to move, can follow a
    // double push.
    bool possible = f.size() == 2 && f[0] >= 'a' && f[0] <= 'h' && f[1] == (us == White ? '6' : '3');
    Square ep = NoSquare;
    if (possible) {
      ep = make_square(f[0] - 'a', f[1] - '1');
      const Square pushed = ep - pawn_push(us);
      // The ep square and the square the pawn left must be empty, and the pushed enemy pawn must
      // stand just past the ep square.
      possible = !pos.board_[ep] && !pos.board_[ep + pawn_push(us)] && pos.board_[pushed] == make_piece(~us, Pawn);
    }
    if (!possible) {
      if (!mend("FEN en-passant square '" + std::string(f) + "' is impossible",
                "impossible en-passant square '" + std::string(f) + "' dropped"))
        return std::nullopt;
    } else if (pos.legal_ep_capture_exists(ep)) {
      st.ep = ep;
    }
  }

  int fullmove = 1;
  if (n >= 5) {
    auto v = parse_number(fields[4]);
    if (v && *v >= 0) st.rule50 = *v;
    else if (!mend("FEN half-move clock is not a number", "half-move clock '" + std::string(fields[4]) + "' read as 0"))
      return std::nullopt;
  }
  if (n >= 6) {
    auto v = parse_number(fields[5]);
    if (v && *v >= 1) fullmove = *v;
    else if (!mend("FEN full-move number must be a positive number",
                   "full-move number '" + std::string(fields[5]) + "' read as 1"))
      return std::nullopt;
  }
  // For example, full-move 12 with Black to move gives ply 23.
  pos.game_ply_ = 2 * (fullmove - 1) + (pos.side_ == Black);
  // Computed last because castling and ep are both part of the key.
  st.key = pos.compute_key();
  return pos;
}

std::string Position::placement() const {
  std::string s;
  s.reserve(64);
  for (int r = 7; r >= 0; --r) {
    int empty = 0;
    for (int f = 0; f < 8; ++f) {
      Piece p = board_[make_square(f, r)];
      if (!p) {
        ++empty;
        continue;
      }
      if (empty) s += char('0' + empty), empty = 0;
      s += PieceChars[p];
    }
    if (empty) s += char('0' + empty);
    if (r) s += '/';
  }
  return s;
}

std::string Position::fen() const {
  std::string s = placement();
  s += side_ == White ? " w " : " b ";
  int cr = st_->castling;
  if (!cr) s += '-';
  if (cr & WhiteOO) s += 'K';
  if (cr & WhiteOOO) s += 'Q';
  if (cr & BlackOO) s += 'k';
  if (cr & BlackOOO) s += 'q';
  s += ' ';
  if (st_->ep == NoSquare) s += '-';
  else s += {char('a' + file_of(st_->ep)), char('1' + rank_of(st_->ep))};
  s += ' ' + std::to_string(st_->rule50) + ' ' + std::to_string(fullmove_number());
  return s;
}

void Position::put(Piece p, Square s) {
  board_[s] = p;
  Bitboard b = square_bb(s);
  // by_type_[0] is the occupancy of all pieces.
  by_type_[0] |= b;
  by_type_[type_of(p)] |= b;
  by_color_[color_of(p)] |= b;
}

void Position::remove(Square s) {
  Piece p = board_[s];
  Bitboard b = square_bb(s);
  // XOR clears the bits only because s must hold a piece.
  by_type_[0] ^= b;
  by_type_[type_of(p)] ^= b;
  by_color_[color_of(p)] ^= b;
  board_[s] = NoPiece;
}

void Position::move_piece(Square from, Square to) {
  Piece p = board_[from];
  // XOR over both squares moves the bit; to must be empty, which is why do_move removes a captured
  // piece first.
  Bitboard b = square_bb(from) | square_bb(to);
  by_type_[0] ^= b;
  by_type_[type_of(p)] ^= b;
  by_color_[color_of(p)] ^= b;
  board_[from] = NoPiece;
  board_[to] = p;
}

std::uint64_t Position::compute_key() const {
  std::uint64_t k = 0;
  for (Bitboard b = pieces(); b;) {
    Square s = pop_lsb(b);
    // The key XORs one value per occupied square with the castling, ep-file and side values, the
    // same terms do_move toggles.
    k ^= zobrist::keys.psq[board_[s]][s];
  }
  k ^= zobrist::keys.castling[st_->castling];
  if (st_->ep != NoSquare) k ^= zobrist::keys.ep_file[file_of(st_->ep)];
  if (side_ == Black) k ^= zobrist::keys.side;
  return k;
}

Bitboard Position::attackers_to(Square s, Bitboard occ) const {
  // Pawn attackers are found in reverse: a pawn of one colour attacks s when a pawn of the other
  // colour on s would attack its square. occ only affects sliders, so callers pass changed
  // occupancy to see through or add pieces. Both colours are returned, and callers mask.
  return (pawn_attacks(Black, s) & pieces(White, Pawn)) | (pawn_attacks(White, s) & pieces(Black, Pawn)) |
         (knight_attacks(s) & pieces(Knight)) | (king_attacks(s) & pieces(King)) |
         (bishop_attacks(s, occ) & (pieces(Bishop) | pieces(Queen))) |
         (rook_attacks(s, occ) & (pieces(Rook) | pieces(Queen)));
}

Bitboard Position::pinned() const {
  Color us = side_;
  Square ksq = king_square(us);
  Bitboard snipers = ((rook_attacks(ksq, 0) & pieces(~us, Rook, Queen)) | (bishop_attacks(ksq, 0) & pieces(~us, Bishop, Queen)));
  Bitboard result = 0;
  while (snipers) {
    Bitboard b = between_bb(ksq, pop_lsb(snipers)) & pieces();
    // Exactly one piece between a sniper and the king is pinned when it is ours.
    if (b && !more_than_one(b)) result |= b & pieces(us);
  }
  return result;
}

// The side to move may capture on `ep` without exposing its king.
bool Position::legal_ep_capture_exists(Square ep) const {
  Color us = side_;
  Square ksq = king_square(us);
  Square captured = ep - pawn_push(us);
  for (Bitboard b = pawn_attacks(~us, ep) & pieces(us, Pawn); b;) {
    Square from = pop_lsb(b);
    // Occupancy after the capture: the pawn leaves from, the captured pawn disappears and ep
    // fills. This catches a rank pin through both pawns, and the captured pawn is masked out as an
    // attacker.
    Bitboard occ = (pieces() ^ square_bb(from) ^ square_bb(captured)) | square_bb(ep);
    Bitboard attackers = attackers_to(ksq, occ) & pieces(~us) & ~square_bb(captured);
    if (!attackers) return true;
  }
  return false;
}

bool Position::is_legal(Move m) const {
  Color us = side_;
  Square from = m.from(), to = m.to(), ksq = king_square(us);
  if (m.kind() == Move::EnPassant) {
    Square captured = to - pawn_push(us);
    Bitboard occ = (pieces() ^ square_bb(from) ^ square_bb(captured)) | square_bb(to);
    return !(attackers_to(ksq, occ) & pieces(~us) & ~square_bb(captured));
  }
  if (m.kind() == Move::Castling) {
    // The starting square is covered by in_check, and the loop covers every square the king
    // crosses, up to and including to.
    if (in_check()) return false;
    int step = to > from ? 1 : -1;
    for (Square s = from + step; s != to + step; s += step)
      if (attackers_to(s, pieces()) & pieces(~us)) return false;
    return true;
  }
  // A king move tests its target with the king lifted and ignores a piece captured on to.
  if (from == ksq) return !(attackers_to(to, pieces() ^ square_bb(from)) & pieces(~us) & ~square_bb(to));
  Bitboard check = checkers();
  if (check) {
    if (more_than_one(check)) return false;
    Square c = lsb(check);
    // In check, a non-king move must land on the checker or between it and the king.
    if (!((between_bb(ksq, c) | check) & square_bb(to))) return false;
  }
  // Only a piece on a line through its king can be pinned.
  const Bitboard line = line_bb(ksq, from);
  // The move is legal if from is on no line through the king, if the move stays on that line, or
  // if the piece is not pinned.
  return !line || (line & square_bb(to)) || !(pinned() & square_bb(from));
}

void Position::do_move(Move m, StateInfo& ns) {
  const auto& z = zobrist::keys;
  ns.castling = st_->castling;
  ns.rule50 = st_->rule50 + 1;
  // The side key is toggled every move. The old ep file is removed now, and a new one is added at
  // the end only if it applies.
  ns.key = st_->key ^ z.side;
  ns.ep = NoSquare;
  ns.captured = NoPiece;
  // Linking back lets undo_move and repetitions walk to earlier states.
  ns.prev = st_;
  if (st_->ep != NoSquare) ns.key ^= z.ep_file[file_of(st_->ep)];
  st_ = &ns;

  Color us = side_;
  Square from = m.from(), to = m.to();
  Piece pc = board_[from];

  if (m.kind() == Move::Castling) {
    bool king_side = to > from;
    // Rook squares are taken relative to the king: king-side from + 3 to from + 1, queen-side from
    // - 4 to from - 1.
    Square rfrom = king_side ? from + 3 : from - 4, rto = king_side ? from + 1 : from - 1;
    Piece rook = board_[rfrom];
    move_piece(from, to);
    move_piece(rfrom, rto);
    ns.key ^= z.psq[pc][from] ^ z.psq[pc][to] ^ z.psq[rook][rfrom] ^ z.psq[rook][rto];
  } else {
    // En passant captures the pawn behind to, not on it.
    Square capsq = m.kind() == Move::EnPassant ? to - pawn_push(us) : to;
    if (Piece cap = board_[capsq]) {
      ns.captured = cap;
      ns.key ^= z.psq[cap][capsq];
      remove(capsq);
      ns.rule50 = 0;
    }
    move_piece(from, to);
    ns.key ^= z.psq[pc][from] ^ z.psq[pc][to];
    if (type_of(pc) == Pawn) {
      ns.rule50 = 0;
      if (m.kind() == Move::Promotion) {
        Piece promo = make_piece(us, m.promotion());
        remove(to);
        put(promo, to);
        // The pawn value just placed on to is swapped for the promoted piece's.
        ns.key ^= z.psq[pc][to] ^ z.psq[promo][to];
      }
    }
  }

  // The key changes only when the rights actually changed.
  int cr = ns.castling & CastlingMask[from] & CastlingMask[to];
  if (cr != ns.castling) {
    ns.key ^= z.castling[ns.castling] ^ z.castling[cr];
    ns.castling = cr;
  }

  side_ = ~us;
  ++game_ply_;
  // Computed after the side flips, so these are the checkers of the side now to move.
  ns.checkers = compute_checkers();
  // A double push differs by 16 in square index. For example, 12 ^ 28 = 16, and ep is their
  // midpoint, 20.
  if (type_of(pc) == Pawn && (to ^ from) == 16) {
    Square ep = (from + to) / 2;
    // ep is recorded only when a capture is legal, as in from_fen, so equal positions get equal
    // keys.
    if ((pawn_attacks(us, ep) & pieces(~us, Pawn)) && legal_ep_capture_exists(ep)) {
      ns.ep = ep;
      ns.key ^= z.ep_file[file_of(ep)];
    }
  }
}

void Position::undo_move(Move m) {
  // Steps run in reverse of do_move: flip side, move pieces back, restore the captured piece, then
  // unlink the state.
  side_ = ~side_;
  --game_ply_;
  Color us = side_;
  Square from = m.from(), to = m.to();
  if (m.kind() == Move::Castling) {
    bool king_side = to > from;
    Square rfrom = king_side ? from + 3 : from - 4, rto = king_side ? from + 1 : from - 1;
    move_piece(to, from);
    move_piece(rto, rfrom);
  } else {
    if (m.kind() == Move::Promotion) {
      remove(to);
      put(make_piece(us, Pawn), to);
    }
    move_piece(to, from);
    if (st_->captured) put(st_->captured, m.kind() == Move::EnPassant ? to - pawn_push(us) : to);
  }
  // captured is read before unlinking, since it belongs to the undone move's state.
  st_ = st_->prev;
}

bool Position::is_checkmate() const { return in_check() && !has_legal_move(*this); }
bool Position::is_stalemate() const { return !in_check() && !has_legal_move(*this); }

bool Position::is_insufficient_material() const {
  if (pieces(Pawn) | pieces(Rook) | pieces(Queen)) return false;
  Bitboard minors = pieces(Knight) | pieces(Bishop);
  // Bare kings, or a single knight or bishop.
  if (popcount(minors) <= 1) return true;
  // Bishops alone, all on one colour of square, can never mate.
  constexpr Bitboard Dark = 0xAA55AA55AA55AA55ULL;
  // With a knight among two or more minor pieces, mate stays possible.
  if (pieces(Knight)) return false;
  // No mate is possible only if every bishop lies inside Dark, or every bishop lies outside it.
  return !(pieces(Bishop) & Dark) || !(pieces(Bishop) & ~Dark);
}

int Position::repetitions() const {
  int count = 0;
  const StateInfo* s = st_;
  // Only every second ply back has the same side to move, and a capture or pawn move resets
  // rule50, so earlier states cannot repeat. The walk stops at the chain's root, for example after
  // from_fen or copy assignment.
  for (int back = 2; back <= st_->rule50; back += 2) {
    if (!s->prev || !s->prev->prev) break;
    s = s->prev->prev;
    // Counts earlier occurrences only, not the current position.
    if (s->key == st_->key) ++count;
  }
  return count;
}

}  // namespace qm
