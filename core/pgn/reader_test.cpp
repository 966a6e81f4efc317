/*
 * Tests PgnReader, read_pgn_text and read_pgn_game by building PGN texts from small game pieces
 * and comparing a compact outline of what was read. read_both reads every text both from a stream
 * and from memory and expects the two to agree, so each test also covers the chunked stream path.
 * outline turns each result into one string, either the Event tag with its repairs or the number,
 * line and reason of a broken game, so a test can state its expectation as a list. The line
 * numbers in the expectations rest on game() giving exactly four lines per game.
 */
#include "pgn/reader.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pgn/lexer.hpp"

namespace qm {
namespace {

// The istringstream and the reader live only in this call, so every game is read here before they
// go.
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
  // The comparison uses the defaulted == of ReadGame and BrokenGame, so games, warnings, game
  // numbers, lines and reasons must all match between the stream and the text.
  EXPECT_EQ(read_stream(bytes), results);
  return results;
}

// "event" for a game (its Event tag, "?" without) with " ~line: repair" for each mend, "#number@line: reason" for
// a broken one.
std::vector<std::string> outline(const std::vector<ReadResult>& results) {
  std::vector<std::string> out;
  for (const ReadResult& r : results) {
    // Warnings with an empty repair, such as an unread token, are left out, so a read game's entry
    // shows only what was mended.
    if (const auto* read = std::get_if<ReadGame>(&r)) {
      out.push_back(read->game.header.event.value_or("?"));
      for (const PgnWarning& w : read->warnings)
        if (!w.repair.empty()) out.back() += " ~" + std::to_string(w.line) + ": " + w.repair;
    } else {
      const auto& broken = std::get<BrokenGame>(r);
      // Built piece by piece into a string such as "#2@6: FEN has no white king".
      out.emplace_back("#");
      for (const std::string& part : {std::to_string(broken.gameNumber), std::string("@"), std::to_string(broken.line),
                                      std::string(": "), broken.reason})
        out.back() += part;
    }
  }
  return out;
}

// Gives four lines: the Event tag, a blank line, the movetext and a blank line that ends the game,
// provided the movetext has no line break of its own.
std::string game(std::string_view event, std::string_view movetext = "1. e4 e5 1-0") {
  return "[Event \"" + std::string(event) + "\"]\n\n" + std::string(movetext) + "\n\n";
}

using Outline = std::vector<std::string>;

TEST(PgnReader, BrokenGamesAreReportedAndTheRestRead) {
  // Each broken game fails for its own reason: a FEN with no white king, 300 open parentheses
  // against a limit of 256, and a NUL byte inside a comment. Each is reported with its number
  // counted among all games and the line of the fault, and the game after it is still read.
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

// Files found in the wild: every game is read, mended and noted, or reported with its number and line.
TEST(PgnReader, EveryGameIsReadOrReported) {
  const auto with_fen = [](std::string_view event, std::string_view fen) {
    return "[Event \"" + std::string(event) + "\"]\n[FEN \"" + std::string(fen) + "\"]\n\n1. Kd2 *\n\n";
  };
  // The last two cases differ only in what follows the blank line inside the open comment: a tag
  // pair line ends the game and the comment is reported, while a line such as "[diagram]", which
  // is not a tag pair, lets the comment run on to its close.
  const struct {
    std::string name, pgn;
    Outline expected;
  } cases[] = {
      // Lines: game "a" is 1-4, the game under test starts on line 5 with its FEN on line 6.
      {"full-move number 0", with_fen("zero", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 0"),
       {"a", "zero ~6: FEN repaired: full-move number '0' read as 1", "b"}},
      {"castling rights the position lost", with_fen("castling", "r3k3/8/8/8/8/8/4P3/4K2R w KQkq - 3 20"),
       {"a", "castling ~6: FEN repaired: impossible castling right 'Q' dropped; impossible castling right 'k' dropped", "b"}},
      {"impossible en passant", with_fen("passant", "4k3/8/8/8/8/8/4P3/4K3 w - e6 x 0"),
       {"a", "passant ~6: FEN repaired: impossible en-passant square 'e6' dropped; half-move clock 'x' read as 0; "
             "full-move number '0' read as 1",
        "b"}},
      // Each game is decoded on its own, what was mended too.
      {"unknown castling letters", with_fen("utf-8", "4k3/8/8/8/8/8/4P3/4K3 w \xC3\xA4 - 0 1") +
                                       with_fen("cp1252", "4k3/8/8/8/8/8/4P3/4K3 w \xE4 - 0 1"),
       {"a", "utf-8 ~6: FEN repaired: unknown castling letters in '\u00E4' dropped",
        "cp1252 ~11: FEN repaired: unknown castling letters in '\u00E4' dropped", "b"}},
      {"no king", with_fen("no king", "8/8/8/8/8/8/4P3/4K3 w - - 0 1"), {"a", "#2@6: FEN has no black king", "b"}},
      {"two kings", with_fen("two kings", "4k3/8/8/8/8/8/4P3/3KK3 w - - 0 1"),
       {"a", "#2@6: FEN has more than one white king", "b"}},
      {"side not to move in check", with_fen("check", "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1"),
       {"a", "#2@6: FEN has the side not to move in check", "b"}},
      {"pawn on the last rank", with_fen("pawn", "4k2P/8/8/8/8/8/8/4K3 w - - 0 1"),
       {"a", "#2@6: FEN has a pawn on the first or last rank", "b"}},
      // The "}" of game "b" would close it, and "b" would vanish into the comment.
      {"comment that never closes", "[Event \"open\"]\n\n1. e4 {never closed\n2. d4\n\n",
       {"a", "#2@7: comment never closes", "b"}},
      {"open comment, no tag line after the blank line", "[Event \"open\"]\n\n1. e4 {see\n\n[diagram]\n} e5 *\n\n",
       {"a", "open", "b"}},
  };
  for (const auto& c : cases) {
    const std::string text = game("a") + c.pgn + game("b", "1. e4 {closed} e5 *");
    EXPECT_EQ(outline(read_both(text)), c.expected) << c.name;
  }
  // At the end of the file an open comment swallows nothing: the game is read.
  EXPECT_EQ(outline(read_both(game("a") + "[Event \"last\"]\n\n1. e4 {never closed\n\n")), (Outline{"a", "last"}));
}

TEST(PgnReader, AMendedFenIsTheGamesStartingFen) {
  // Three fields are mended: with rooks only on a8 and h1, the rights KQkq keep just K and q; e3
  // cannot be an en-passant square with White to move, so it goes; and full-move 0 becomes 1. O-O
  // and O-O-O are then both played from the mended position, giving two nodes.
  const auto read = read_pgn_game("[FEN \"r3k3/8/8/8/8/8/4P3/4K2R w KQkq e3 3 0\"]\n\n1. O-O O-O-O");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->game.header.startingFen, "r3k3/8/8/8/8/8/4P3/4K2R w Kq - 3 1");
  EXPECT_EQ(read->game.nodes.size(), 2u);
  // The FEN as written stays in the warning, for the log.
  EXPECT_EQ(read->warnings.at(0).token, "r3k3/8/8/8/8/8/4P3/4K2R w KQkq e3 3 0");
}

// Each hostile piece trips one bound and is reported, and the game after it is read: 100000 open
// parentheses trip the nesting limit, a comment of ten million bytes trips the 1 MiB limit, move
// numbers alone push a game past MaxGameBytes, and too many moves trip the move limit.
TEST(PgnReader, HostileInputIsBounded) {
  const std::string deep = game("deep", "1. e4 " + std::string(100'000, '(') + " e5");
  const std::string long_comment = game("comment", "1. e4 {" + std::string(10'000'000, 'x') + "} e5");
  // Move numbers only: no move, no limit on moves, just a long game.
  std::string long_game = "[Event \"long\"]\n\n";
  while (long_game.size() <= MaxGameBytes) long_game += "1. 2. 3. 4. 5. 6. 7. 8. 9. 10.\n";
  // The over-long game is reported at its first line, 21, since games a to c and the two broken
  // ones before it take four lines each.
  long_game += "*\n\n";
  std::string many_moves = "[Event \"moves\"]\n\n";
  // 25,001 groups of four moves make 100,004 moves, just past the limit of 100000.
  for (int i = 0; i < 25'001; ++i) many_moves += "Nf3 Nf6 Ng1 Ng8 ";
  many_moves += "\n\n";
  std::string binary(1 << 20, '\0');
  // A fixed seed makes the random bytes, and so the results, the same on every run.
  std::mt19937 rng(7);
  for (char& c : binary) c = char(rng());

  const std::string text = game("a") + deep + game("b") + long_comment + game("c") + long_game + game("d") +
                           many_moves + game("e") + binary + "\n\n" + game("f");
  const Outline results = outline(read_both(text));
  const Outline expected = {"a", "#2@7: variations nested deeper than 256",
                            "b", "#4@15: comment longer than 1 MiB",
                            "c", "#6@21: game longer than 16 MiB",
                            "d"};
  // After the fixed prefix come the too-many-moves report, "e", whatever the random bytes make,
  // and "f" as the last.
  ASSERT_GE(results.size(), expected.size() + 4);
  EXPECT_EQ(Outline(results.begin(), results.begin() + expected.size()), expected);
  // The move-limit game is number 8, but its line depends on how many lines the long game took, so
  // only its start and end are checked.
  EXPECT_TRUE(results[expected.size()].starts_with("#8@"));
  EXPECT_TRUE(results[expected.size()].ends_with("more than 100000 moves"));
  EXPECT_EQ(results[expected.size() + 1], "e");
  // Whatever the junk made of itself, the game after it is read.
  EXPECT_EQ(results.back(), "f");
}

TEST(PgnReader, JunkAroundGamesIsNotAGame) {
  // The text mixes prose before the first game and after a game, a movetext whose only move cannot
  // be read, and a trailing 0x1A byte; only the three games count as results.
  const std::string text = "Games exported by some tool.\n\n" + game("a") + "trailing words\n\n" +
                           "[Event \"no moves\"]\n\n1. Zz9\n\n" + game("b") + "\x1A";
  const auto results = read_both(text);
  EXPECT_EQ(outline(results), (Outline{"a", "no moves", "b"}));
  EXPECT_EQ(std::get<ReadGame>(results[1]).warnings, (std::vector<PgnWarning>{{11, "Zz9"}}));
  EXPECT_TRUE(read_pgn_text("").empty());
  // White space and a lone comment with no tags or moves give no result at all.
  EXPECT_TRUE(read_pgn_text(" \n\n{just a comment}\n").empty());
}

TEST(PgnReader, TagsAfterABlankLineStartTheNextGameEvenInsideAVariation) {
  // The first game still has a variation open when the blank line and tag line of "next" arrive,
  // so the reader ends it there. A tag written in the middle of a movetext line does not give a
  // game that Event; the outline ends with a game that has none.
  const std::string text = game("open", "1. e4 (1. d4 d5 1-0") + game("next") + game("inline", "1. e4 [Event \"x\"] d4");
  const auto results = read_both(text);
  EXPECT_EQ(outline(results), (Outline{"open", "next", "inline", "?"}));
  // The open game keeps e4 and the variation's d4 and d5.
  EXPECT_EQ(std::get<ReadGame>(results[0]).game.nodes.size(), 3u);
}

TEST(PgnReader, EachGameDecodedOnItsOwn) {
  // The first game is UTF-8 after a byte-order mark; the second writes the same names in single
  // bytes, so only a per-game choice of decoding can give both the same strings.
  const std::string text = "\xEF\xBB\xBF[White \"H\xC3\xBC" "bner\"]\n\n1. e4 {gut f\xC3\xBCr Wei\xC3\x9F} *\n\n"
                           "[White \"H\xFC" "bner\"]\n\n1. e4 {gut f\xFCr Wei\xDF} \xE9\xE9 *\n";
  const auto results = read_both(text);
  ASSERT_EQ(results.size(), 2u);
  for (const ReadResult& r : results) {
    const Game& g = std::get<ReadGame>(r).game;
    EXPECT_EQ(g.header.white, "H\u00FC" "bner");
    EXPECT_EQ(g.nodes.at(0).commentAfter, "gut f\u00FCr Wei\u00DF");
  }
  // The second game's extra token sits on its movetext line, 7, and is reported decoded.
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
  // Games are added until the text passes 3.5 MB; comments of up to 2999 bytes and a \r\n inside a
  // variation fall across chunk boundaries, and every 97th game leaves 200 parentheses open.
  for (int i = 0; text.size() < 3'500'000; ++i) {
    std::string movetext = "1. e4 {";
    movetext.append(rng() % 3000, 'c').append("} e5 (1... c5\r\n2. Nf3) 2. Nf3 Zz9 ");
    if (i % 97 == 0) movetext.append(200, '(');
    text += game(std::to_string(i), movetext.append(i % 2 ? "1-0" : "*"));
  }
  const auto results = read_both(text);
  EXPECT_GT(results.size(), 2000u);
  const auto& last = std::get<ReadGame>(results.back());
  // The last game's first warning, for Zz9, must carry the line of its movetext, one less than
  // count_lines gives for the whole text; this holds only if no break was lost or counted twice at
  // a boundary.
  EXPECT_EQ(last.warnings.at(0).line, count_lines(text) - 1);
}

TEST(ReadPgnGame, FirstGameOnly) {
  const auto first = read_pgn_game(game("a") + game("b"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->game.header.event, "a");
  EXPECT_EQ(read_pgn_game(""), std::nullopt);
  // A broken first game gives nothing, even when a good game follows it.
  EXPECT_EQ(read_pgn_game("[FEN \"x\"]\n\n1. e4\n\n" + game("b")), std::nullopt);
}

}  // namespace
}  // namespace qm
