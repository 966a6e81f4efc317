#include "chess/fen_text.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

constexpr std::string_view StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr std::string_view StartKey = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

TEST(PositionKey, DropsCountersAndNormalisesSpacing) {
  EXPECT_EQ(position_key(StartFen), StartKey);
  EXPECT_EQ(position_key("  rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR   w\tKQkq  -  7   30 \n"), StartKey);
  EXPECT_EQ(position_key(StartKey), StartKey);
}

TEST(PositionKey, EnPassantSplitsStrictKeyButNotLooseKey) {
  const std::string_view with_ep = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";
  const std::string_view without_ep = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 4 9";
  EXPECT_NE(position_key(with_ep), position_key(without_ep));
  EXPECT_EQ(loose_position_key(with_ep), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq");
  EXPECT_TRUE(same_position_loose(with_ep, without_ep));
}

TEST(PositionKey, LooseKeyStillSeesSideAndCastling) {
  EXPECT_FALSE(same_position_loose(StartFen, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"));
  EXPECT_FALSE(same_position_loose(StartFen, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Kkq - 0 1"));
}

TEST(RepairFen, FixesCountersOfSixFieldFens) {
  const std::string board = "8/8/8/8/8/8/8/K6k w - -";
  const struct {
    std::string in, out;
  } cases[] = {
      {board + " x 0", board + " 0 1"},  {board + " 12 34", board + " 12 34"}, {board + " -1 1", board + " 0 1"},
      {board + " 3 00", board + " 3 1"}, {board + " 3 1a", board + " 3 1"},    {board + " 3 007", board + " 3 007"},
  };
  for (const auto& c : cases) EXPECT_EQ(repair_fen(c.in), c.out) << c.in;
}

TEST(RepairFen, LeavesOtherFieldCountsAlone) {
  for (std::string_view fen : {"8/8/8/8/8/8/8/K6k w - - x", "8/8/8/8/8/8/8/K6k  w - - x 0 extra", ""})
    EXPECT_EQ(repair_fen(fen), fen);
}

TEST(FullFen, WithoutNodeAddsDefaultCounters) {
  EXPECT_EQ(full_fen(StartKey), std::string(StartKey) + " 0 1");
  EXPECT_EQ(full_fen("8/8/8/8/8/8/8/K6k  b - -  5"), "8/8/8/8/8/8/8/K6k b - - 0 1");
  const std::string_view six = "8/8/8/8/8/8/8/K6k  b - - 5 40";
  EXPECT_EQ(full_fen(six), six);
}

TEST(FullFen, WithNodeNumbersTheNextMove) {
  const std::string_view fen = "8/8/8/8/8/8/8/K6k b - - 9 40";
  EXPECT_EQ(full_fen(fen, MoveNumbering{12, true}), "8/8/8/8/8/8/8/K6k b - - 0 12");
  EXPECT_EQ(full_fen(fen, MoveNumbering{12, false}), "8/8/8/8/8/8/8/K6k b - - 0 13");
}

TEST(FenHash, IsLowercaseHexSha256) {
  EXPECT_EQ(fen_hash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(fen_hash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(fen_hash(StartKey), "05bd4852088c5cfdb74e9b435432b63d6699f8e7502ddb7f44235aa0b1953c6c");
}

}  // namespace
}  // namespace qm
