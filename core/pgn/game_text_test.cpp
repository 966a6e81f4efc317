#include "pgn/game_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tree_index.hpp"
#include "pgn/reader.hpp"

namespace qm {
namespace {

ReadGame read(std::string_view pgn) {
  auto read = read_pgn_game(pgn);
  if (!read) ADD_FAILURE() << "no game in: " << pgn;
  return read.value_or(ReadGame{});
}

template <typename... Parts>
void append(std::string& out, const Parts&... parts) {
  (out += ... += parts);
}

// "id:san<parent", and "~orderIndex" for a node off the main line.
std::string tree(const Game& game) {
  std::string out;
  for (const MoveNode& n : game.nodes) {
    append(out, out.empty() ? "" : " ", std::to_string(n.id), ":", n.moveSan, "<", std::to_string(n.parentId));
    if (!n.isMainLine) append(out, "~", std::to_string(n.orderIndex));
  }
  return out;
}

std::vector<std::string> skipped(const ReadGame& read) {
  std::vector<std::string> out;
  for (const PgnWarning& w : read.warnings) {
    out.emplace_back();
    append(out.back(), std::to_string(w.line), ":", w.token);
  }
  return out;
}

TEST(ReadingRules, MovesAndVariations) {
  using Skipped = std::vector<std::string>;
  const struct {
    std::string_view movetext, tree;
    Skipped skipped;
  } cases[] = {
      {"1. e4 e5 2. Nf3 Nc6 *", "1:e4<0 2:e5<1 3:Nf3<2 4:Nc6<3", {}},
      // A variation starts from the position before the last move.
      {"1. e4 e5 2. Nf3 (2. Nc3 Nc6) Nc6", "1:e4<0 2:e5<1 3:Nf3<2 4:Nc3<2~1 5:Nc6<4~0 6:Nc6<3", {}},
      {"1. e4 e5 (1... c5 2. Nf3) 2. Nf3", "1:e4<0 2:e5<1 3:c5<1~1 4:Nf3<3~0 5:Nf3<2", {}},
      {"1. e4 (1. d4 d5 (1... Nf6 2. c4)) e5", "1:e4<0 2:d4<0~1 3:d5<2~0 4:Nf6<2~1 5:c4<4~0 6:e5<1", {}},
      {"1. e4 (1. d4) (1. c4) e5", "1:e4<0 2:d4<0~1 3:c4<0~2 4:e5<1", {}},
      // Variations after en passant, castling and a second variation in a row start from the right position.
      {"1. e4 d5 2. e5 f5 3. exf6 (3. d4) (3. Nf3 Nc6 4. Bb5 a6 5. O-O (5. Bxc6+ bxc6)) gxf6",
       "1:e4<0 2:d5<1 3:e5<2 4:f5<3 5:exf6<4 6:d4<4~1 7:Nf3<4~2 8:Nc6<7~0 9:Bb5<8~0 10:a6<9~0 11:O-O<10~0 "
       "12:Bxc6+<10~1 13:bxc6<12~0 14:gxf6<5",
       {}},
      // Before any move, "(" starts from the current position, off the main
      // line; the moves after it are then second children, off it too.
      {"( 1. d4 ) 1. e4 e5", "1:d4<0~0 2:e4<0~1 3:e5<2~0", {}},
      {"1. e4 ) e5 ))", "1:e4<0 2:e5<1", {}},
      {"1. e4 (1. d4 d5", "1:e4<0 2:d4<0~1 3:d5<2~0", {}},
      // An illegal move is skipped and reading goes on from the same position.
      {"1. e4 Qh4 e5 2. Ke3 Nf3", "1:e4<0 2:e5<1 3:Nf3<2", {"1:Qh4", "1:Ke3"}},
      {"1.e4 1...e5 2.Nf3 ... Nc6 3. ... Bb5", "1:e4<0 2:e5<1 3:Nf3<2 4:Nc6<3 5:Bb5<4", {}},
      {"1. e4 -- e5 Z0 null 2. Nf3", "1:e4<0 2:e5<1 3:Nf3<2", {"1:--", "1:Z0", "1:null"}},
      // Pawns onto their own first rank.
      {"1. f1 e4 d8 Pd8+ exd8 1d8 -d8 e5", "1:e4<0 2:e5<1", {"1:f1", "1:d8", "1:Pd8+", "1:exd8", "1:1d8", "1:-d8"}},
      {"1. e4 e5 2. Nf3 Nf6 3. Bc4 Bc5 4. 0-0 O-O", "1:e4<0 2:e5<1 3:Nf3<2 4:Nf6<3 5:Bc4<4 6:Bc5<5 7:O-O<6 8:O-O<7", {}},
      // Loose SAN is read and written canonically.
      {"1. e2-e4 e7e5 2. Ng1f3 Nb8-c6 3. Bb5 a6 4. Bxc6 dc6", "1:e4<0 2:e5<1 3:Nf3<2 4:Nc6<3 5:Bb5<4 6:a6<5 7:Bxc6<6 8:dxc6<7", {}},
      // A result ends the game at the outer level only.
      {"1. e4 (1. d4 1-0) e5 0-1 2. Nf3", "1:e4<0 2:d4<0~1 3:e5<1", {}},
      {"1. e4 * e5", "1:e4<0", {}},
      {"1. e4 1/2-1/2 e5", "1:e4<0", {}},
      // So does "[" after a move: it is the next game's tags.
      {"1. e4 [%clk 0:01:00] e5", "1:e4<0", {}},
      {"1. e4\ne5 Kf7\n2. Nf3", "1:e4<0 2:e5<1 3:Nf3<2", {"2:Kf7"}},
  };
  for (const auto& c : cases) {
    const ReadGame game = read(c.movetext);
    EXPECT_EQ(tree(game.game), c.tree) << c.movetext;
    EXPECT_EQ(skipped(game), c.skipped) << c.movetext;
    EXPECT_EQ(tree_faults(game.game), std::vector<std::string>{}) << c.movetext;
  }
}

TEST(ReadingRules, NodeFields) {
  const ReadGame game = read(
      "[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 3 12\"]\n\n"
      "12... Kd7 13. e4 Kd6 (13... Ke6 14. e5) 14. e5+ *");
  ASSERT_EQ(game.game.nodes.size(), 6u);
  const struct {
    std::string_view san, uci, fen;
    int moveNumber;
    bool white, main;
    int orderIndex;
    NodeId parent;
  } expected[] = {
      {"Kd7", "e8d7", "8/3k4/8/8/8/8/4P3/4K3 w - -", 12, false, true, 0, 0},
      {"e4", "e2e4", "8/3k4/8/8/4P3/8/8/4K3 b - -", 13, true, true, 0, 1},
      {"Kd6", "d7d6", "8/8/3k4/8/4P3/8/8/4K3 w - -", 13, false, true, 0, 2},
      {"Ke6", "d7e6", "8/8/4k3/8/4P3/8/8/4K3 w - -", 13, false, false, 1, 2},
      {"e5", "e4e5", "8/8/4k3/4P3/8/8/8/4K3 b - -", 14, true, false, 0, 4},
      {"e5+", "e4e5", "8/8/3k4/4P3/8/8/8/4K3 b - -", 14, true, true, 0, 3},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const MoveNode& n = game.game.nodes[i];
    const auto& e = expected[i];
    EXPECT_EQ(n.id, NodeId(i + 1));
    EXPECT_EQ(n.parentId, e.parent) << e.san;
    EXPECT_EQ(n.moveSan, e.san);
    EXPECT_EQ(n.moveUci, e.uci) << e.san;
    EXPECT_EQ(n.fen, e.fen) << e.san;
    EXPECT_EQ(n.moveNumber, e.moveNumber) << e.san;
    EXPECT_EQ(n.isWhiteMove, e.white) << e.san;
    EXPECT_EQ(n.isMainLine, e.main) << e.san;
    EXPECT_EQ(n.orderIndex, e.orderIndex) << e.san;
  }
  EXPECT_EQ(game.game.header.startingFen, "4k3/8/8/8/8/8/4P3/4K3 b - - 3 12");
  // Without a full-move field the moves count from 1.
  EXPECT_EQ(read("[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - -\"]\n\n1. e4 Kd7").game.nodes[1].moveNumber, 1);
}

// "san[before|after]" for each node with a comment.
std::string comments(const Game& game) {
  std::string out;
  append(out, "{", game.header.startingComment.value_or(""), "}");
  for (const MoveNode& n : game.nodes) {
    append(out, " ", n.moveSan);
    if (n.commentBefore || n.commentAfter)
      append(out, "[", n.commentBefore.value_or(""), "|", n.commentAfter.value_or(""), "]");
  }
  return out;
}

TEST(ReadingRules, Comments) {
  const struct {
    std::string_view movetext, comments;
  } cases[] = {
      {"{a} ;b\n{ c } 1. e4 {d} {e}\n{f} e5", "{a b c} e4[|d e f] e5"},
      // Right after "(" a comment waits for the variation's first move.
      {"1. e4 ({x} 1. d4 {y}) e5", "{} e4 d4[x|y] e5"},
      {"1. e4 ({x} Zz9 {w} 1. d4)", "{} e4 d4[x w|]"},
      // After ")" the move before the variation is the last move again.
      {"1. e4 (1. d4) {z} e5", "{} e4[|z] d4 e5"},
      {"1. e4 ( {lost} ) e5", "{} e4 e5"},
      {"{line one\r\n  line two} 1. e4 ; to the end\r\ne5", "{line one line two} e4[|to the end] e5"},
      {"{ [%clk 0:01:00] } 1. e4 {[%csl Ra1]} e5 {[%clk 0:00:59]}", "{} e4 e5"},
      {"1. e4 {unclosed", "{} e4[|unclosed]"},
  };
  for (const auto& c : cases) EXPECT_EQ(comments(read(c.movetext).game), c.comments) << c.movetext;
}

TEST(ReadingRules, CommandsGoToAnnotations) {
  const Game game =
      read("1. e4 {[%clk 0:03:00] [%eval 0.17]} e5 {Book [%csl Ra1,Gb2] [%cal Ge2e4]} {[%clk 0:02:58]} 2. Nf3 {plain}")
          .game;
  ASSERT_EQ(game.nodes.size(), 3u);
  CbAnnotations e4;
  e4.clk = 180;
  e4.eval = Eval{17, std::nullopt};
  EXPECT_EQ(game.nodes[0].cbAnnotations, e4);
  EXPECT_EQ(game.nodes[0].commentAfter, std::nullopt);
  CbAnnotations e5;
  e5.clk = 178;
  e5.squares = {{"a1", "R"}, {"b2", "G"}};
  e5.arrows = {{"e2", "e4", "G"}};
  EXPECT_EQ(game.nodes[1].cbAnnotations, e5);
  EXPECT_EQ(game.nodes[1].commentAfter, "Book");
  EXPECT_EQ(game.nodes[2].cbAnnotations, std::nullopt);
}

std::string nags(const Game& game) {
  const auto show = [](std::optional<int> n) { return n ? std::to_string(*n) : std::string("-"); };
  std::string out;
  for (const MoveNode& n : game.nodes) {
    const auto nag3 = n.cbAnnotations ? n.cbAnnotations->nag3 : std::nullopt;
    append(out, out.empty() ? "" : " ", n.moveSan, ":", show(n.nag), "/", show(n.nag2), "/", show(nag3));
  }
  return out;
}

TEST(ReadingRules, NagsByClass) {
  const struct {
    std::string_view movetext, nags;
  } cases[] = {
      {"1. e4 $1 $14 $36", "e4:1/14/36"},
      {"1. e4 $2 $1 $14 $18 $7 $146", "e4:1/18/146"},  // a later NAG of a class wins
      {"1. e4 $44 $45 $21 $10", "e4:-/10/-"},
      {"1. e4 $22 $9 $0 $1234567", "e4:-/-/9"},
      {"1. e4!? e5?? 2. Nf3!", "e4:5/-/- e5:4/-/- Nf3:1/-/-"},
      {"1. e4 ! e5 ?! $16", "e4:1/-/- e5:6/16/-"},  // a glyph alone goes to the move before
      {"1. e4?! $1", "e4:1/-/-"},
      {"$1 ! 1. e4", "e4:-/-/-"},
      {"1. e4 (1. d4) $3", "e4:3/-/- d4:-/-/-"},
      {"1. e4 ($3 ! 1. d4)", "e4:-/-/- d4:-/-/-"},
  };
  for (const auto& c : cases) EXPECT_EQ(nags(read(c.movetext).game), c.nags) << c.movetext;
}

TEST(ReadingRules, TagLines) {
  const ReadGame game = read("\n  \n[Event \"E\"]\n\n  [White \"say \\\"hi\\\"\"]  \r\n[Result \"\"]\n1. e4 0-1");
  EXPECT_EQ(game.game.header.event, "E");
  EXPECT_EQ(game.game.header.white, "say \"hi\"");
  // No Result tag value: the result token stands in.
  EXPECT_EQ(game.game.header.result, "0-1");
  EXPECT_EQ(tree(game.game), "1:e4<0");

  // The first line that is not a tag pair ends the tags; the rest is movetext.
  const ReadGame broken_tag = read("[Event \"E\"]\n[Black Elo \"x\"]\n[White \"W\"]\n\n1. e4 *");
  EXPECT_EQ(broken_tag.game.header.event, "E");
  EXPECT_EQ(broken_tag.game.header.white, std::nullopt);
  EXPECT_EQ(skipped(broken_tag), (std::vector<std::string>{"2:[Black", "2:Elo", "2:\"x\"]", "3:[White", "3:\"W\"]"}));
  EXPECT_EQ(tree(broken_tag.game), "1:e4<0");
}

TEST(ReadingRules, StartingPosition) {
  // SetUp "0" makes the FEN tag a plain tag; the moves start from the start.
  const ReadGame off = read("[SetUp \"0\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n\n1. d4");
  EXPECT_EQ(tree(off.game), "1:d4<0");
  EXPECT_EQ(off.game.header.startingFen, std::nullopt);

  // The standard start is no starting FEN unless its counters say more.
  for (std::string_view fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                               "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR  w KQkq -"}) {
    const ReadGame standard = read("[FEN \"" + std::string(fen) + "\"]\n\n1. d4");
    EXPECT_EQ(tree(standard.game), "1:d4<0");
    EXPECT_EQ(standard.game.header.startingFen, std::nullopt) << fen;
  }
  const ReadGame third = read("[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 3\"]\n\n3. d4");
  EXPECT_EQ(third.game.header.startingFen, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 3");
  EXPECT_EQ(third.game.nodes.at(0).moveNumber, 3);

  EXPECT_EQ(read_pgn_game("[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4"), std::nullopt);
}

// Whatever the cut, a game read from unfinished text either asks for more or
// is the game read from the whole text: nothing is decided on a partial token,
// line or line break.
TEST(ReadGameText, UnfinishedTextNeverChangesTheGame) {
  const std::string_view text =
      "[Event \"E\"]\r\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\r\n\r\n"
      "{start} 1. e4 {a [%clk 0:00:10]} Kd7 $14 (1... Kf7 ; why\r\n2. e5) 2. e5! Zz9\r\n"
      "Kc6 1-0\r\n[Event \"next\"]";
  const GameText whole = read_game_text(text, true, 1);
  ASSERT_EQ(whole.status, GameText::Status::Game);
  ASSERT_EQ(whole.game.nodes.size(), 6u);
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    const GameText part = read_game_text(text.substr(0, cut), false, 1);
    if (part.status == GameText::Status::NeedMore) continue;
    EXPECT_EQ(part.status, whole.status) << cut;
    EXPECT_EQ(part.end, whole.end) << cut;
    EXPECT_EQ(part.end_line, whole.end_line) << cut;
    EXPECT_EQ(part.game, whole.game) << cut;
    EXPECT_EQ(part.warnings, whole.warnings) << cut;
  }
  EXPECT_EQ(whole.warnings, (std::vector<PgnWarning>{{5, "Zz9"}}));
  EXPECT_EQ(whole.end_line, 6);
}

}  // namespace
}  // namespace qm
