/*
 * Checks the position steps read from an encoded game against steps worked out directly with the
 * move generator and the SAN parser. step builds one expected step from a FEN and a SAN move, and
 * steps_of encodes a game and reads its steps back. Both sides are sorted by hash and move, so
 * only the set of steps is compared, not the order the tree is walked in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chess/movegen.hpp"
#include "chess/san.hpp"
#include "game/encoding.hpp"
#include "game/test_tree.hpp"
#include "pgn/reader.hpp"

namespace qm {
namespace {

using test_support::Tree;

// The step a position gives when `san` is played from it (or a line ends there).
PositionStep step(const std::string& fen, const char* san, bool main) {
  const Position pos = *Position::from_fen(fen);
  std::uint8_t move = NoNextMove;
  if (san) {
    MoveList legal;
    generate_legal(pos, legal);
    // The move byte is the SAN move's index in generate_legal's list, the numbering the encoding
    // stores.
    move = std::uint8_t(std::find(legal.begin(), legal.end(), *parse_san(pos, san)) - legal.begin());
  }
  // moveNumber is the fullmove number of the position the step starts from, e.g. 1 both for the
  // start and for the position after 1. e4.
  return {pos.hash(), pos.fullmove_number(), move, main, pos.side_to_move() == White};
}

std::vector<PositionStep> steps_of(const Game& game) {
  std::vector<PositionStep> out;
  EXPECT_TRUE(game_positions(encode_game(game), out));
  // Sorting on (hash, move) makes the comparison blind to traversal order; steps from one position
  // differ in move, as the two replies after 1... e5 do.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return std::tie(a.hash, a.move) < std::tie(b.hash, b.move); });
  return out;
}

std::vector<PositionStep> sorted(std::vector<PositionStep> v) {
  std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return std::tie(a.hash, a.move) < std::tie(b.hash, b.move); });
  return v;
}

const std::string Start(Position::StartFen);
const std::string AfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
const std::string AfterE5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";
const std::string AfterNf3 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";
const std::string AfterNc3 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/2N5/PPPP1PPP/R1BQKBNR b KQkq - 1 2";

TEST(GamePositions, EveryMoveFromItsPositionAndEveryLineEnd) {
  Tree t;
  const NodeId e5 = t.line(NoNode, "e4 e5");
  t.add(e5, "Nf3");
  t.add(e5, "Nc3");
  // Six steps: three main-line moves, the side move Nc3 marked not main, and a line end after each
  // of Nf3 and Nc3.
  EXPECT_EQ(steps_of(t.game), sorted({step(Start, "e4", true), step(AfterE4, "e5", true), step(AfterE5, "Nf3", true),
                                      step(AfterE5, "Nc3", false), step(AfterNf3, nullptr, true), step(AfterNc3, nullptr, false)}));
}

TEST(GamePositions, SetUpStartAndEmptyGame) {
  Tree empty;
  // A game without moves still gives one step: the start, with NoNextMove.
  EXPECT_EQ(steps_of(empty.game), std::vector{step(Start, nullptr, true)});

  const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 40";
  Tree set_up(fen);
  set_up.add(NoNode, "e4");
  // The set-up position's fullmove number, 40, carries into both steps, since the move is White's.
  EXPECT_EQ(steps_of(set_up.game), sorted({step(fen, "e4", true), step("4k3/8/8/8/4P3/8/8/4K3 b - - 0 40", nullptr, true)}));
}

TEST(GamePositions, TranspositionsHashAlike) {
  Tree a, b;
  a.line(NoNode, "Nf3 Nf6 Nc3");
  b.line(NoNode, "Nc3 Nf6 Nf3");
  const auto sa = steps_of(a.game), sb = steps_of(b.game);
  // The final positions are the same; the move numbers and the halfmove clocks do not matter.
  const auto end = [](const std::vector<PositionStep>& v) { return std::find_if(v.begin(), v.end(), [](auto& s) { return s.move == NoNextMove; })->hash; };
  EXPECT_EQ(end(sa), end(sb));
}

TEST(GamePositions, EncodingAGameAsReadGivesTheSameSteps) {
  const std::string pgn =
      "1. e4 e5 (1... c5 2. Nf3 (2. Nc3) d6) 2. Nf3 Nc6 3. Bb5 *\n\n"
      "[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 30\"]\n[SetUp \"1\"]\n\n30. e4 Kd7 (30... Kf7) *\n\n[White \"Nobody\"]\n\n*\n";
  PgnReader reader(pgn);
  int games = 0;
  while (auto read = reader.next()) {
    const Game& g = std::get<ReadGame>(*read).game;
    ++games;
    std::vector<PositionStep> steps;
    // Encoding a game as read must give the same bytes as encode_game and, once sorted, the same
    // steps as reading those bytes back.
    EXPECT_EQ(encode_read_game(g, &steps), encode_game(g));
    EXPECT_EQ(sorted(steps), steps_of(g)) << "game " << games;
  }
  EXPECT_EQ(games, 3);
}

// The main line alone, in order, as far as asked: the same steps game_positions gives it.
TEST(GamePositions, TheMainLineAloneStopsWhereAsked) {
  PgnReader reader("1. e4 e5 (1... c5 2. Nf3 (2. Nc3) d6) 2. Nf3 Nc6 (2... d6) 3. Bb5 *\n\n[White \"Nobody\"]\n\n*\n");
  while (auto read = reader.next()) {
    const std::string bytes = encode_game(std::get<ReadGame>(*read).game);
    std::vector<PositionStep> all, main, first_two;
    ASSERT_TRUE(game_positions(bytes, all));
    std::vector<PositionStep> expected;
    std::copy_if(all.begin(), all.end(), std::back_inserter(expected), [](const PositionStep& s) { return s.main; });
    // The line end goes to the back and the rest keeps its order, so main_line_steps must give the
    // main line in the order game_positions lists it, then the end.
    std::stable_partition(expected.begin(), expected.end(), [](const PositionStep& s) { return s.move != NoNextMove; });
    ASSERT_TRUE(main_line_steps(bytes, main, [](const PositionStep&) { return true; }));
    EXPECT_EQ(main, expected);
    ASSERT_TRUE(main_line_steps(bytes, first_two, [&](const PositionStep&) { return first_two.size() < 2; }));
    // The game without moves has a single step, so this expects one step there, not two.
    EXPECT_EQ(first_two, std::vector(expected.begin(), expected.begin() + std::min<std::ptrdiff_t>(2, std::ssize(expected))));
  }
}

TEST(GamePositions, DamagedBytesAreRefused) {
  Tree t;
  t.line(NoNode, "e4 e5");
  std::string bytes = encode_game(t.game);
  // One bit is flipped midway; both readers must return false.
  bytes[bytes.size() / 2] ^= 1;
  std::vector<PositionStep> out;
  EXPECT_FALSE(game_positions(bytes, out));
  EXPECT_FALSE(main_line_steps(bytes, out, [](const PositionStep&) { return true; }));
}

}  // namespace
}  // namespace qm
