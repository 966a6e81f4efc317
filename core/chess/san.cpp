/*
 * Turns moves into SAN text and reads SAN back into moves, always against a given position.
 * Writing builds the piece letter, the smallest disambiguation among legal rival moves, the
 * capture mark, the destination and the promotion, and then a check mark taken from the position
 * after the move. Reading strips trailing marks, handles castling, then works out the piece, the
 * promotion, the destination and any hints about the origin. From these it builds candidate origin
 * squares and keeps the one legal move, refusing when there are none or more than one.
 */
#include "chess/san.hpp"

#include "chess/movegen.hpp"

namespace qm {

namespace {

// Indexed by PieceType. The first two entries are spaces, so letters exist only for types at
// indexes 2 to 6.
constexpr std::string_view PieceLetters = "  NBRQK";

// Uppercase only: a lowercase 'b' at the start names a pawn's file, as in "bxc3".
PieceType piece_from_letter(char c) {
  switch (c) {
    case 'N': return Knight;
    case 'B': return Bishop;
    case 'R': return Rook;
    case 'Q': return Queen;
    case 'K': return King;
    default: return NoPieceType;
  }
}

// Lowercase is accepted here because this letter is read only after a destination square, where no
// file can be meant.
PieceType promotion_from_letter(char c) {
  switch (c) {
    case 'N': case 'n': return Knight;
    case 'B': case 'b': return Bishop;
    case 'R': case 'r': return Rook;
    case 'Q': case 'q': return Queen;
    default: return NoPieceType;
  }
}

// The king starts on square 4 or 60, and the right has to be held. The squares between king and
// rook must be empty: two on the king side, three on the queen side. For white O-O-O these are 3,
// 2 and 1. King safety is left to is_legal.
std::optional<Move> castle(const Position& pos, bool king_side) {
  Color us = pos.side_to_move();
  Square k = us == White ? 4 : 60;
  int right = king_side ? (us == White ? WhiteOO : BlackOO) : (us == White ? WhiteOOO : BlackOOO);
  if (!(pos.castling_rights() & right)) return std::nullopt;
  Bitboard path = king_side ? square_bb(k + 1) | square_bb(k + 2) : square_bb(k - 1) | square_bb(k - 2) | square_bb(k - 3);
  if (pos.pieces() & path) return std::nullopt;
  Move m = Move::make(k, k + (king_side ? 2 : -2), Move::Castling);
  if (!pos.is_legal(m)) return std::nullopt;
  return m;
}

// No temporary string per square: PGN import runs this per move.
void append_square(std::string& to, Square s) {
  const char name[2] = {char('a' + file_of(s)), char('1' + rank_of(s))};
  to.append(name, 2);
}

}  // namespace

// Writes everything except the check mark. The mover has to still stand on m.from() in pos.
void write_san(const Position& pos, Move m, std::string& san) {
  san.clear();
  if (m.kind() == Move::Castling) {
    // The king moves two squares toward the rook, so a higher destination means the king side.
    san = m.to() > m.from() ? "O-O" : "O-O-O";
  } else {
    Square from = m.from(), to = m.to();
    PieceType pt = type_of(pos.piece_on(from));
    bool capture = pos.is_capture(m);
    if (pt == Pawn) {
      // Pawn captures name the origin file, as in "exd5". Pawn pushes need no letter.
      if (capture) san += char('a' + file_of(from));
    } else {
      san += PieceLetters[pt];
      if (pt != King) {
        // These are other pieces of the mover's type that reach `to` under the current occupancy.
        Bitboard others = attacks_bb(pt, to, pos.pieces()) & pos.pieces(pos.side_to_move(), pt) & ~square_bb(from);
        Bitboard rivals = 0;
        while (others) {
          Square s = pop_lsb(others);
          // Only rivals that could legally move there count, so a pinned twin adds no
          // disambiguation.
          if (pos.is_legal(Move(s, to))) rivals |= square_bb(s);
        }
        if (rivals) {
          // The file is used if it tells the pieces apart, otherwise the rank, otherwise the full
          // square. Knights on b1 and f1 going to d2 give "Nbd2". Knights on b1 and b3 give
          // "N1d2".
          if (!(rivals & file_bb(file_of(from)))) san += char('a' + file_of(from));
          else if (!(rivals & rank_bb(rank_of(from)))) san += char('1' + rank_of(from));
          else append_square(san, from);
        }
      }
    }
    if (capture) san += 'x';
    append_square(san, to);
    if (m.kind() == Move::Promotion) {
      san += '=';
      san += PieceLetters[m.promotion()];
    }
  }
}

// In check with a legal reply gives '+'. In check with no reply gives '#'.
void add_check_mark(const Position& after, std::string& san) {
  if (after.in_check()) san += has_legal_move(after) ? '+' : '#';
}

void write_san(const Position& pos, Move m, const Position& after, std::string& san) {
  write_san(pos, m, san);
  add_check_mark(after, san);
}

// Plays the move on a copy so the caller's position stays unchanged. The local StateInfo lives
// until the check mark has been read.
std::string move_to_san(const Position& pos, Move m) {
  Position after(pos);
  StateInfo st;
  after.do_move(m, st);
  std::string san;
  write_san(pos, m, after, san);
  return san;
}

std::optional<Move> parse_san(const Position& pos, std::string_view san) {
  // Trailing check marks, glyphs and white space carry nothing we need.
  while (!san.empty()) {
    char c = san.back();
    if (c == '+' || c == '#' || c == '!' || c == '?' || c == ' ') san.remove_suffix(1);
    else break;
  }
  // At least a destination's file and rank must remain.
  if (san.size() < 2) return std::nullopt;

  // Castling may be written with the letter O or the digit zero.
  if (san[0] == 'O' || san[0] == '0') {
    if (san == "O-O" || san == "0-0") return castle(pos, true);
    if (san == "O-O-O" || san == "0-0-0") return castle(pos, false);
    return std::nullopt;
  }

  PieceType pt = piece_from_letter(san[0]);
  size_t i = 0;
  // i skips the piece letter. A pawn has none, unless an explicit 'P' is written.
  if (pt != NoPieceType) ++i;
  else {
    pt = Pawn;
    if (san[0] == 'P') ++i;
  }

  PieceType promo = NoPieceType;
  // A promotion letter follows '=' or comes straight after rank 8 or 1. "e8=Q" loses two
  // characters and "e8Q" loses one, which leaves "e8" either way.
  if (pt == Pawn && san.size() >= 3) {
    PieceType p = promotion_from_letter(san.back());
    char before = san[san.size() - 2];
    if (p != NoPieceType && (before == '=' || before == '8' || before == '1')) {
      promo = p;
      san.remove_suffix(before == '=' ? 2 : 1);
    }
  }

  // The destination is the last square named; what comes before it only narrows the origin.
  if (san.size() < i + 2) return std::nullopt;
  char tf = san[san.size() - 2], tr = san[san.size() - 1];
  if (tf < 'a' || tf > 'h' || tr < '1' || tr > '8') return std::nullopt;
  Square to = make_square(tf - 'a', tr - '1');
  int from_file = -1, from_rank = -1;
  bool capture_mark = false;
  // Reads the characters between the piece and the destination. A file is taken only before any
  // rank, and at most one rank and one 'x' or ':' are taken. '-' is skipped, so "Ng1-f3" reads.
  // Anything else refuses the move.
  for (size_t j = i; j + 2 < san.size(); ++j) {
    char c = san[j];
    if (c >= 'a' && c <= 'h' && from_file < 0 && from_rank < 0) from_file = c - 'a';
    else if (c >= '1' && c <= '8' && from_rank < 0) from_rank = c - '1';
    else if ((c == 'x' || c == ':') && !capture_mark) capture_mark = true;
    else if (c != '-') return std::nullopt;
  }

  const Color us = pos.side_to_move();
  // A move onto one of the mover's own pieces can never be meant.
  if (pos.pieces(us) & square_bb(to)) return std::nullopt;
  Bitboard from_mask = ~Bitboard(0);
  if (from_file >= 0) from_mask &= file_bb(from_file);
  if (from_rank >= 0) from_mask &= rank_bb(from_rank);

  Bitboard candidates;
  Move::Kind kind = Move::Normal;
  if (pt == Pawn) {
    // A promotion letter must be present exactly when the pawn reaches its last rank.
    bool last_rank = relative_rank(us, rank_of(to)) == 7;
    if (last_rank != (promo != NoPieceType)) return std::nullopt;
    if (last_rank) kind = Move::Promotion;
    // A file hint other than the destination's file means a capture. The origins are then the own
    // pawns that attack `to`, found by taking the opposite colour's pawn attacks from `to`.
    if (from_file >= 0 && from_file != file_of(to)) {
      candidates = pawn_attacks(~us, to) & pos.pieces(us, Pawn);
      if (to == pos.ep_square()) kind = Move::EnPassant;
      else if (!(pos.pieces(~us) & square_bb(to))) return std::nullopt;
    } else {
      // Nothing pushes onto its own first rank, and the square behind it is off the board.
      if (relative_rank(us, rank_of(to)) == 0 || (pos.pieces() & square_bb(to))) return std::nullopt;
      // A single push comes from one square behind `to`. A double push only lands on the fourth
      // rank and needs the middle square empty.
      Square one = to - pawn_push(us);
      candidates = 0;
      if (pos.piece_on(one) == make_piece(us, Pawn)) candidates = square_bb(one);
      else if (!pos.piece_on(one) && relative_rank(us, rank_of(to)) == 3 && pos.piece_on(one - pawn_push(us)) == make_piece(us, Pawn))
        candidates = square_bb(one - pawn_push(us));
    }
  } else {
    // Pieces other than pawns move symmetrically, so attacks taken from `to` find their origins.
    candidates = attacks_bb(pt, to, pos.pieces()) & pos.pieces(us, pt);
  }
  candidates &= from_mask;

  std::optional<Move> found;
  while (candidates) {
    // Knight is passed as the promotion piece for moves that promote nothing.
    Move m = Move::make(pop_lsb(candidates), to, kind, promo == NoPieceType ? Knight : promo);
    if (!pos.is_legal(m)) continue;
    // A second legal candidate means the text did not say which piece moves.
    if (found) return std::nullopt;  // ambiguous
    found = m;
  }
  return found;
}

}  // namespace qm
