/*
 * Checks move numbering from a parent move and from the root FEN, figurine display, move labels
 * and castling UCI rewriting. Most cases are table-driven and stream the failing input. The two
 * fixed FENs differ only in side to move, which is the field child_move_number reads for colour.
 */
#include "chess/notation.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

constexpr std::string_view WhiteToMove = "8/8/8/8/8/8/8/K6k w - - 0 1";
constexpr std::string_view BlackToMove = "8/8/8/8/8/8/8/K6k b - - 0 1";

TEST(ChildMoveNumber, FollowsParent) {
  // White's move 7 is followed by Black's 7, and Black's 7 by White's 8.
  EXPECT_EQ(child_move_number(MoveNumbering{7, true}, BlackToMove).moveNumber, 7);
  EXPECT_FALSE(child_move_number(MoveNumbering{7, true}, BlackToMove).isWhiteMove);
  EXPECT_EQ(child_move_number(MoveNumbering{7, false}, WhiteToMove).moveNumber, 8);
  EXPECT_TRUE(child_move_number(MoveNumbering{7, false}, WhiteToMove).isWhiteMove);
}

TEST(ChildMoveNumber, AtRootReadsFullMoveField) {
  // The rows cover extra white space, zero, a negative number, trailing text, a number too large
  // for int and a four-field FEN. Each bad number falls back to 1, while the colour is still read.
  const struct {
    std::string_view fen;
    int number;
    bool white;
  } cases[] = {
      {"8/8/8/8/8/8/8/K6k b - - 3 42", 42, false}, {"8/8/8/8/8/8/8/K6k  w  -  -  3  17 ", 17, true},
      {"8/8/8/8/8/8/8/K6k w - - 0 0", 1, true},    {"8/8/8/8/8/8/8/K6k w - - 0 -4", 1, true},
      {"8/8/8/8/8/8/8/K6k w - - 0 5x", 1, true},   {"8/8/8/8/8/8/8/K6k w - - 0 99999999999999", 1, true},
      {"8/8/8/8/8/8/8/K6k b - -", 1, false},
  };
  for (const auto& c : cases) {
    const MoveNumbering n = child_move_number(std::nullopt, c.fen);
    EXPECT_EQ(n.moveNumber, c.number) << c.fen;
    EXPECT_EQ(n.isWhiteMove, c.white) << c.fen;
  }
}

TEST(SanDisplay, FigurinesReplacePieceLettersOnly) {
  const struct {
    std::string_view san, figurine;
  } cases[] = {
      {"Nf3", "♘f3"},     {"Kxe2", "♔xe2"},     {"Qh5+", "♕h5+"}, {"Rad1", "♖ad1"},   {"Bb5", "♗b5"},
      {"e8=Q#", "e8=♕#"}, {"bxa1=N", "bxa1=♘"}, {"b4", "b4"},     {"O-O-O", "O-O-O"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(san_display(c.san, Notation::Figurine), c.figurine) << c.san;
    // Plain SAN notation returns the text unchanged.
    EXPECT_EQ(san_display(c.san, Notation::San), c.san);
  }
}

TEST(MoveLabel, NumbersWhiteWithDotAndBlackWithEllipsis) {
  EXPECT_EQ(move_label({12, true}, "Nf3", Notation::San), "12. Nf3");
  EXPECT_EQ(move_label({12, false}, "Nf6", Notation::San), "12\u2026 Nf6");
  EXPECT_EQ(move_label({3, false}, "exd8=Q", Notation::Figurine), "3\u2026 exd8=♕");
}

TEST(NormalizeCastlingUci, RewritesKingTakesRook) {
  const struct {
    std::string_view uci, san, out;
  } cases[] = {
      {"e1h1", "O-O", "e1g1"}, {"e1a1", "O-O-O", "e1c1"}, {"e8h8", "O-O+", "e8g8"}, {"e8a8", "O-O-O#", "e8c8"},
      {"e1g1", "O-O", "e1g1"}, {"e1h1", "Rh1", "e1h1"},   {"e8a8", "Qxa8", "e8a8"},
  };
  // King-takes-rook UCI is rewritten only when the SAN shows castling, so a rook or queen move
  // between the same squares stays as it is.
  for (const auto& c : cases) EXPECT_EQ(normalize_castling_uci(c.uci, c.san), c.out) << c.uci << ' ' << c.san;
}

}  // namespace
}  // namespace qm
