#include "pgn/reader.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pgn/lexer.hpp"

namespace qm {
namespace {

std::vector<ReadResult> read_stream(const std::string& bytes) {
  std::istringstream in(bytes);
  PgnReader reader(in);
  std::vector<ReadResult> results;
  while (auto result = reader.next()) results.push_back(std::move(*result));
  return results;
}

// Both ways in must agree; the in-memory one is returned.
std::vector<ReadResult> read_both(const std::string& bytes) {
  auto results = read_pgn_text(bytes);
  EXPECT_EQ(read_stream(bytes), results);
  return results;
}

// "event" for a game (its Event tag, "?" without), "#number@line: reason" for a broken one.
std::vector<std::string> outline(const std::vector<ReadResult>& results) {
  std::vector<std::string> out;
  for (const ReadResult& r : results) {
    if (const auto* read = std::get_if<ReadGame>(&r)) {
      out.push_back(read->game.header.event.value_or("?"));
    } else {
      const auto& broken = std::get<BrokenGame>(r);
      out.emplace_back("#");
      for (const std::string& part : {std::to_string(broken.gameNumber), std::string("@"), std::to_string(broken.line),
                                      std::string(": "), broken.reason})
        out.back() += part;
    }
  }
  return out;
}

std::string game(std::string_view event, std::string_view movetext = "1. e4 e5 1-0") {
  return "[Event \"" + std::string(event) + "\"]\n\n" + std::string(movetext) + "\n\n";
}

using Outline = std::vector<std::string>;

TEST(PgnReader, BrokenGamesAreReportedAndTheRestRead) {
  const std::string text = game("one") +                                                          // lines 1-4
                           "[Event \"bad fen\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4 *\n\n" +  // 5-9
                           game("two") +                                                          // 10-13
                           game("deep", "1. e4 " + std::string(300, '(') + "e5") +                // 14-17
                           game("three") +                                                        // 18-21
                           game("nul", std::string("1. e4 {a\0b} e5 *", 16)) +                    // 22-25
                           game("four");
  EXPECT_EQ(outline(read_both(text)), (Outline{"one", "#2@6: FEN has no white king", "two",
                                               "#4@16: variations nested deeper than 256", "three",
                                               "#6@24: binary data in the game text", "four"}));
}

TEST(PgnReader, HostileInputIsBounded) {
  const std::string deep = game("deep", "1. e4 " + std::string(100'000, '(') + " e5");
  const std::string long_comment = game("comment", "1. e4 {" + std::string(10'000'000, 'x') + "} e5");
  // Move numbers only: no move, no limit on moves, just a long game.
  std::string long_game = "[Event \"long\"]\n\n";
  while (long_game.size() <= MaxGameBytes) long_game += "1. 2. 3. 4. 5. 6. 7. 8. 9. 10.\n";
  long_game += "*\n\n";
  std::string many_moves = "[Event \"moves\"]\n\n";
  for (int i = 0; i < 25'001; ++i) many_moves += "Nf3 Nf6 Ng1 Ng8 ";
  many_moves += "\n\n";
  std::string binary(1 << 20, '\0');
  std::mt19937 rng(7);
  for (char& c : binary) c = char(rng());

  const std::string text = game("a") + deep + game("b") + long_comment + game("c") + long_game + game("d") +
                           many_moves + game("e") + binary + "\n\n" + game("f");
  const Outline results = outline(read_both(text));
  const Outline expected = {"a", "#2@7: variations nested deeper than 256",
                            "b", "#4@15: comment longer than 1 MiB",
                            "c", "#6@21: game longer than 16 MiB",
                            "d"};
  ASSERT_GE(results.size(), expected.size() + 4);
  EXPECT_EQ(Outline(results.begin(), results.begin() + expected.size()), expected);
  EXPECT_TRUE(results[expected.size()].starts_with("#8@"));
  EXPECT_TRUE(results[expected.size()].ends_with("more than 100000 moves"));
  EXPECT_EQ(results[expected.size() + 1], "e");
  // Whatever the junk made of itself, the game after it is read.
  EXPECT_EQ(results.back(), "f");
}

TEST(PgnReader, JunkAroundGamesIsNotAGame) {
  const std::string text = "Games exported by some tool.\n\n" + game("a") + "trailing words\n\n" +
                           "[Event \"no moves\"]\n\n1. Zz9\n\n" + game("b") + "\x1A";
  const auto results = read_both(text);
  EXPECT_EQ(outline(results), (Outline{"a", "no moves", "b"}));
  EXPECT_EQ(std::get<ReadGame>(results[1]).warnings, (std::vector<PgnWarning>{{11, "Zz9"}}));
  EXPECT_TRUE(read_pgn_text("").empty());
  EXPECT_TRUE(read_pgn_text(" \n\n{just a comment}\n").empty());
}

TEST(PgnReader, TagsAfterABlankLineStartTheNextGameEvenInsideAVariation) {
  const std::string text = game("open", "1. e4 (1. d4 d5 1-0") + game("next") + game("inline", "1. e4 [Event \"x\"] d4");
  const auto results = read_both(text);
  EXPECT_EQ(outline(results), (Outline{"open", "next", "inline", "?"}));
  EXPECT_EQ(std::get<ReadGame>(results[0]).game.nodes.size(), 3u);
}

TEST(PgnReader, EachGameDecodedOnItsOwn) {
  const std::string text = "\xEF\xBB\xBF[White \"H\xC3\xBC" "bner\"]\n\n1. e4 {gut f\xC3\xBCr Wei\xC3\x9F} *\n\n"
                           "[White \"H\xFC" "bner\"]\n\n1. e4 {gut f\xFCr Wei\xDF} \xE9\xE9 *\n";
  const auto results = read_both(text);
  ASSERT_EQ(results.size(), 2u);
  for (const ReadResult& r : results) {
    const Game& g = std::get<ReadGame>(r).game;
    EXPECT_EQ(g.header.white, "H\u00FC" "bner");
    EXPECT_EQ(g.nodes.at(0).commentAfter, "gut f\u00FCr Wei\u00DF");
  }
  EXPECT_EQ(std::get<ReadGame>(results[1]).warnings, (std::vector<PgnWarning>{{7, "\u00E9\u00E9"}}));
}

TEST(PgnReader, LinesCountEveryKindOfBreak) {
  const std::string text = "[Event \"a\"]\r\n\r\n1. e4 Zz1\r\n\r\n[Event \"b\"]\r\r1. e4\re5 Zz2\n\n[Event \"c\"]\n\n1. e4 Zz3";
  const auto results = read_both(text);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(std::get<ReadGame>(results[0]).warnings, (std::vector<PgnWarning>{{3, "Zz1"}}));
  EXPECT_EQ(std::get<ReadGame>(results[1]).warnings, (std::vector<PgnWarning>{{8, "Zz2"}}));
  EXPECT_EQ(std::get<ReadGame>(results[2]).warnings, (std::vector<PgnWarning>{{12, "Zz3"}}));
}

// Several chunks of input, so games, comments and line breaks straddle the
// chunk boundaries; the stream must read exactly what the text holds.
TEST(PgnReader, StreamReadsLikeTheWholeText) {
  std::string text;
  std::mt19937 rng(3);
  for (int i = 0; text.size() < 3'500'000; ++i) {
    std::string movetext = "1. e4 {";
    movetext.append(rng() % 3000, 'c').append("} e5 (1... c5\r\n2. Nf3) 2. Nf3 Zz9 ");
    if (i % 97 == 0) movetext.append(200, '(');
    text += game(std::to_string(i), movetext.append(i % 2 ? "1-0" : "*"));
  }
  const auto results = read_both(text);
  EXPECT_GT(results.size(), 2000u);
  const auto& last = std::get<ReadGame>(results.back());
  EXPECT_EQ(last.warnings.at(0).line, count_lines(text) - 1);
}

TEST(ReadPgnGame, FirstGameOnly) {
  const auto first = read_pgn_game(game("a") + game("b"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->game.header.event, "a");
  EXPECT_EQ(read_pgn_game(""), std::nullopt);
  EXPECT_EQ(read_pgn_game("[FEN \"x\"]\n\n1. e4\n\n" + game("b")), std::nullopt);
}

}  // namespace
}  // namespace qm
