/*
 * Converts between Move and UCI text. parse_uci checks the shape of the text and maps a king
 * landing on its own rook on the same rank to the king's two-square castling move. It then looks
 * up the move in a legal move list by from, to and promotion piece. Legality therefore comes from
 * move generation only.
 */
#include "chess/uci.hpp"

#include "chess/movegen.hpp"

namespace qm {

std::string square_name(Square s) { return {char('a' + file_of(s)), char('1' + rank_of(s))}; }

std::optional<Square> parse_square(std::string_view s) {
  if (s.size() != 2 || s[0] < 'a' || s[0] > 'h' || s[1] < '1' || s[1] > '8') return std::nullopt;
  return make_square(s[0] - 'a', s[1] - '1');
}

std::string move_to_uci(Move m) {
  std::string uci;
  write_uci(m, uci);
  return uci;
}

// Written in one go: PGN import runs this per move.
void write_uci(Move m, std::string& out) {
  // The string is indexed by PieceType, so Knight (2) gives 'n'. The fifth character is kept only
  // for promotions, so a non-promotion move, whose promotion() reads Knight, is written with 4
  // characters.
  const char text[5] = {char('a' + file_of(m.from())), char('1' + rank_of(m.from())), char('a' + file_of(m.to())),
                        char('1' + rank_of(m.to())), " pnbrqk"[m.promotion()]};
  out.assign(text, m.kind() == Move::Promotion ? 5 : 4);
}

std::optional<Move> parse_uci(const Position& pos, std::string_view uci) {
  MoveList list;
  generate_legal(pos, list);
  return parse_uci(pos, uci, list);
}

std::optional<Move> parse_uci(const Position& pos, std::string_view uci, const MoveList& legal) {
  if (uci.size() != 4 && uci.size() != 5) return std::nullopt;
  auto from = parse_square(uci.substr(0, 2)), to = parse_square(uci.substr(2, 2));
  if (!from || !to) return std::nullopt;
  PieceType promo = NoPieceType;
  if (uci.size() == 5) {
    switch (uci[4]) {
      case 'q': case 'Q': promo = Queen; break;
      case 'r': case 'R': promo = Rook; break;
      case 'b': case 'B': promo = Bishop; break;
      case 'n': case 'N': promo = Knight; break;
      default: return std::nullopt;
    }
  }
  Square t = *to;
  Piece pc = pos.piece_on(*from);
  // For e1h1 the king is on 4 and the rook on 7, so t becomes 4 + 2 = 6, which is g1; e1a1 gives 4
  // - 2 = 2, which is c1.
  if (type_of(pc) == King && pos.piece_on(t) == make_piece(color_of(pc), Rook) && rank_of(t) == rank_of(*from))
    t = *from + (t > *from ? 2 : -2);
  for (Move m : legal) {
    if (m.from() != *from || m.to() != t) continue;
    // A promotion must name its piece and it must match; a non-promotion must name none. So "b7b8"
    // and "e1g1q" both fall through to nullopt.
    if (m.kind() == Move::Promotion ? m.promotion() == promo : promo == NoPieceType) return m;
  }
  return std::nullopt;
}

}  // namespace qm
