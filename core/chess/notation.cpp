/*
 * Numbers and labels moves for display. child_move_number takes the number from the parent move,
 * or at the root from the FEN's sixth field, and the colour from the FEN's second field.
 * move_label joins that number to SAN, which san_display can turn into figurines.
 */
#include "chess/notation.hpp"

#include <charconv>

#include "chess/fen_text.hpp"

namespace qm {

namespace {

int root_move_number(std::string_view fen) {
  const auto fields = fen_fields(fen);
  // A missing field, malformed text, trailing characters, zero, a negative number or a value too
  // large for int all give 1.
  if (fields.size() < 6) return 1;
  const std::string_view text = fields[5];
  int number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc{} || end != text.data() + text.size() || number <= 0) return 1;
  return number;
}

std::string_view figurine(char piece) {
  switch (piece) {
    case 'K': return "♔";
    case 'Q': return "♕";
    case 'R': return "♖";
    case 'B': return "♗";
    case 'N': return "♘";
    default: return {};
  }
}

}  // namespace

MoveNumbering child_move_number(std::optional<MoveNumbering> parent, std::string_view fen_before) {
  const auto fields = fen_fields(fen_before);
  const bool white = fields.size() > 1 && fields[1] == "w";
  if (!parent) return {root_move_number(fen_before), white};
  // After a White move the reply keeps the number; after a Black move it goes up, so parent 7 by
  // Black gives 8.
  return {parent->isWhiteMove ? parent->moveNumber : parent->moveNumber + 1, white};
}

std::string san_display(std::string_view san, Notation notation) {
  if (notation == Notation::San) return std::string(san);
  std::string out;
  for (std::size_t i = 0; i < san.size(); ++i) {
    // Only the first character and a piece after '=' are piece letters, so letters elsewhere stay
    // as they are.
    const bool piece_slot = i == 0 || san[i - 1] == '=';
    const std::string_view glyph = piece_slot ? figurine(san[i]) : std::string_view{};
    if (glyph.empty())
      out += san[i];
    else
      out += glyph;
  }
  return out;
}

std::string move_label(MoveNumbering numbering, std::string_view san, Notation notation) {
  return std::to_string(numbering.moveNumber) + (numbering.isWhiteMove ? ". " : "… ") + san_display(san, notation);
}

std::string normalize_castling_uci(std::string_view uci, std::string_view san) {
  if (san.starts_with("O-O")) {
    if (uci == "e1h1") return "e1g1";
    if (uci == "e1a1") return "e1c1";
    if (uci == "e8h8") return "e8g8";
    if (uci == "e8a8") return "e8c8";
  }
  return std::string(uci);
}

}  // namespace qm
