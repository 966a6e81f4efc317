/*
 * Table-driven checks of moves_match, grouped by the rule each table exercises. The rules are:
 * ignored marks and space; disambiguation the played move may drop but not add or change;
 * agreement of piece, capture and target; and plain-text comparison for pawn moves and castling.
 */
#include "chess/moves_match.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct Case {
  std::string_view played, expected;
  bool match;
};

void check(std::initializer_list<Case> cases) {
  // The streamed pair names the failing row, since one test runs many cases.
  for (const Case& c : cases) EXPECT_EQ(moves_match(c.played, c.expected), c.match) << c.played << " vs " << c.expected;
}

TEST(MovesMatch, IgnoresAnnotationCheckMarksAndSpace) {
  check({
      {"exd5", "exd5+", true},
      {"Qh7#", "Qh7", true},
      {" e4!? ", "e4", true},
      {"e8=Q+", "e8=Q", true},
      {"O-O", "O-O-O", false},
      {"e4", "e3", false},
      {"exd5", "cxd5", false},
  });
}

TEST(MovesMatch, PlayedMayOmitDisambiguation) {
  check({
      {"Nd2", "Nbd2", true},
      {"Nxd2", "Nbxd2", true},
      {"Nd2", "Nb1d2", true},
      {"N1d2", "Nb1d2", true},
      {"Nbd2+", "Nb1d2", true},
      {"R1e2", "R1e2", true},
      {"Qh4e1", "Qh4e1", true},
  });
}

TEST(MovesMatch, PlayedMayNotAddOrChangeDisambiguation) {
  check({
      {"Nbd2", "Nd2", false},
      {"Nfd2", "Nbd2", false},
      {"N3d2", "Nbd2", false},
      {"Rae1", "Rfe1", false},
  });
}

TEST(MovesMatch, PieceTargetAndCaptureMustAgree) {
  check({
      {"Nd2", "Nxd2", false},
      {"Nxd2", "Nd2", false},
      {"Bd2", "Nbd2", false},
      {"Nd3", "Nbd2", false},
      {"nd2", "Nbd2", false},
  });
}

// Only piece moves get lenient matching. A pawn capture missing its file or written as a push
// therefore fails, and castling written with zeros differs from castling written with the letter
// O.
TEST(MovesMatch, PawnMovesAndCastlingNeedEqualText) {
  check({
      {"xd5", "exd5", false},
      {"d5", "exd5", false},
      {"O-O", "O-O+", true},
      {"0-0", "O-O", false},
      {"", "", true},
      {"", "Nd2", false},
  });
}

}  // namespace
}  // namespace qm
