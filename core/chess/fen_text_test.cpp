/*
 * Checks the FEN text helpers against a shared JSON table of cases, loaded once and reused by
 * every test, and checks fen_hash against fixed digests. Each failing expectation streams its
 * whole case, so the broken row can be found in the table.
 */
#include "chess/fen_text.hpp"

#include <gtest/gtest.h>

#include "chess/shared_cases.hpp"

namespace qm {
namespace {

using test_support::shared_cases;

const nlohmann::json& cases() {
  // A function-local static loads the table on first use only, so all four tests share one load.
  static const nlohmann::json table = shared_cases("position_keys.json");
  return table;
}

TEST(PositionKey, SharedCases) {
  for (const auto& c : cases().at("position_key")) EXPECT_EQ(position_key(c.at("fen").get<std::string>()), c.at("key")) << c;
  for (const auto& c : cases().at("loose_position_key")) EXPECT_EQ(loose_position_key(c.at("fen").get<std::string>()), c.at("key")) << c;
  for (const auto& c : cases().at("same_position_loose"))
    EXPECT_EQ(same_position_loose(c.at("a").get<std::string>(), c.at("b").get<std::string>()), c.at("same")) << c;
}

TEST(RepairFen, SharedCases) {
  for (const auto& c : cases().at("repair_fen")) EXPECT_EQ(repair_fen(c.at("fen").get<std::string>()), c.at("repaired")) << c;
}

TEST(FullFen, SharedCases) {
  for (const auto& c : cases().at("full_fen")) {
    std::optional<MoveNumbering> node;
    // A null node in the table means no numbering is passed, so full_fen takes its defaulted path.
    if (!c.at("node").is_null()) node = MoveNumbering{c.at("node").at("moveNumber"), c.at("node").at("isWhiteMove")};
    EXPECT_EQ(full_fen(c.at("fen").get<std::string>(), node), c.at("full")) << c;
  }
}

TEST(FenHash, IsLowercaseHexSha256) {
  EXPECT_EQ(fen_hash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(fen_hash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(fen_hash("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"), "05bd4852088c5cfdb74e9b435432b63d6699f8e7502ddb7f44235aa0b1953c6c");
}

}  // namespace
}  // namespace qm
