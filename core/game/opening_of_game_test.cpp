/*
 * Builds small games with the test tree helper, encodes them and checks which name opening_of_game
 * returns. The deepest named main-line position wins over a deeper side line, and transposed move
 * orders reach the same name. A pending en passant square is part of the matched position, and
 * empty, undecodable or set-up games give nothing.
 */
#include "game/opening_of_game.hpp"

#include <gtest/gtest.h>

#include "game/encoding.hpp"
#include "game/test_tree.hpp"

namespace qm {
namespace {

using test_support::Tree;

// Holds the three fields as strings, so results compare with EXPECT_EQ and support substr.
struct Named {
  std::string eco, opening, variation;
};

std::optional<Named> named(const Tree& t) {
  auto o = opening_of_game(encode_game(t.game));
  if (!o) return std::nullopt;
  return Named{std::string(o->eco), std::string(o->opening), std::string(o->variation)};
}

TEST(OpeningOfGame, DeepestMainLinePositionNamesTheGame) {
  Tree t;
  const NodeId bb5 = t.line(NoNode, "1. e4 e5 2. Nf3 Nc6 3. Bb5");
  // Continues the main line from 3. Bb5 to move 13, deep enough for the C9 code checked below.
  t.line(bb5, "3... a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 9. h3 Na5 10. Bc2 c5 11. d4 Qc7 12. Nbd2 Rd8 13. Qe2");
  // A side line going deeper does not count.
  t.line(NoNode, "1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 Be7 5. e3 O-O 6. Nf3 Nbd7 7. Rc1 c6");
  auto n = named(t);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->eco.substr(0, 2), "C9");
  EXPECT_EQ(n->opening, "Ruy Lopez");
  EXPECT_FALSE(n->variation.empty());
}

TEST(OpeningOfGame, TranspositionReachesTheSameName) {
  Tree direct, transposed;
  direct.line(NoNode, "1. d4 Nf6 2. c4 e6 3. Nc3 Bb4");
  transposed.line(NoNode, "1. c4 e6 2. Nc3 Nf6 3. d4 Bb4");
  auto a = named(direct), b = named(transposed);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->eco, "E20");
  EXPECT_EQ(a->opening, "Nimzo-Indian Defense");
  EXPECT_EQ(b->eco, a->eco);
  EXPECT_EQ(b->opening, a->opening);
}

TEST(OpeningOfGame, APositionWithAnEnPassantSquareIsFound) {
  // After 3. e4 Black's f4 pawn may take on e3: the named position carries that square.
  Tree t;
  t.line(NoNode, "1. Nc3 e5 2. f4 exf4 3. e4");
  auto n = named(t);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->opening, "Van Geet Opening");
  EXPECT_EQ(n->variation, "Nowokunski Gambit");
}

TEST(OpeningOfGame, NothingWithoutANamedPosition) {
  Tree empty;
  EXPECT_FALSE(named(empty));
  // Bytes that are no valid encoding also yield nothing.
  EXPECT_FALSE(opening_of_game("damaged"));
  // A kings-only start with one king move reaches no named position.
  Tree set_up("8/8/8/4k3/8/8/4K3/8 w - - 0 1");
  set_up.line(NoNode, "1. Kd3");
  EXPECT_FALSE(named(set_up));
}

}  // namespace
}  // namespace qm
