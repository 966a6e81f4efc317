/*
 * Checks write_pgn by comparing its text with expected strings for the tag section, move
 * numbering, comments with annotation commands, colour letters, line wrapping and round trips
 * through read_pgn_game. Most cases build a move tree with test_support::Tree, whose add and line
 * calls hang moves under a parent id (NoNode for the root) and return the id to build on. The
 * movetext helper cuts away the tags and joins wrapped lines, so cases can state movetext as one
 * line. The expect_fixed_point helper checks that the written text reads back without warnings and
 * writes out the same again.
 */
#include "pgn/writer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <sstream>

#include "game/test_tree.hpp"
#include "pgn/reader.hpp"

namespace qm {
namespace {

using test_support::Tree;

// The movetext of a written game as one line.
std::string movetext(const Game& game, const PgnWriteOptions& options = {}) {
  const std::string pgn = write_pgn(game, options);
  // The seven roster tags are always written and followed by a blank line, so the movetext starts
  // after the first "\n\n".
  std::string text = pgn.substr(pgn.find("\n\n") + 2);
  EXPECT_TRUE(text.ends_with("\n\n"));
  // Drops the blank line every export ends with.
  text.resize(text.size() - 2);
  // The writer breaks lines only where a space would go, so turning newlines back into spaces
  // gives the unwrapped text.
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// Written text must read back to a game that writes the same text again.
void expect_fixed_point(const Game& game, const std::string& name) {
  // Comparing text rather than Game objects lets cases hold fields the reader may store
  // differently, as long as the written form is stable.
  const std::string once = write_pgn(game);
  const auto read = read_pgn_game(once);
  ASSERT_TRUE(read) << name;
  EXPECT_TRUE(read->warnings.empty()) << name;
  EXPECT_EQ(write_pgn(read->game), once) << name;
}

TEST(WritePgnTags, UnsetRosterTagsGetPlaceholders) {
  EXPECT_EQ(write_pgn(Game{}),
            "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
            "[White \"?\"]\n[Black \"?\"]\n[Result \"*\"]\n\n*\n\n");
}

TEST(WritePgnTags, ExportOrderEscapingAndOtherTags) {
  Game g;
  GameHeader& h = g.header;
  h.event = "Open \"A\"";
  h.site = "C:\\club";
  h.gameDate = "2024-01-05";
  h.round = "3";
  h.white = "Doe,\r\n\nJohn";
  h.black = "Roe, Jane";
  h.result = "1-0";
  h.eco = "C20";
  h.opening = "King's Pawn";
  h.variation = "Main";
  h.whiteElo = 2100;
  h.blackElo = 1950;
  h.annotator = "Me";
  h.timeControl = "40/7200";
  h.startingFen = "4k3/8/8/8/8/8/8/4K3 w - - 0 1";
  // Of these, only the first PlyCount and Source_2 come out: Event duplicates a roster tag, SetUp
  // and FEN are written from startingFen, "Bad name" has a space, the second PlyCount repeats a
  // name, and the last name is empty.
  h.otherTags = {{"PlyCount", "0"}, {"Event", "again"}, {"SetUp", "1"}, {"FEN", "8/8 w"},
                 {"Bad name", "x"}, {"PlyCount", "1"},  {"", "y"},      {"Source_2", "db"}};
  // Quotes and backslashes get a backslash, the date's dashes become dots, and the run of line
  // breaks in White's name collapses to one space. Kept extra tags follow TimeControl, and SetUp
  // and FEN come last.
  EXPECT_EQ(write_pgn(g),
            "[Event \"Open \\\"A\\\"\"]\n"
            "[Site \"C:\\\\club\"]\n"
            "[Date \"2024.01.05\"]\n"
            "[Round \"3\"]\n"
            "[White \"Doe, John\"]\n"
            "[Black \"Roe, Jane\"]\n"
            "[Result \"1-0\"]\n"
            "[ECO \"C20\"]\n"
            "[Opening \"King's Pawn\"]\n"
            "[Variation \"Main\"]\n"
            "[WhiteElo \"2100\"]\n"
            "[BlackElo \"1950\"]\n"
            "[Annotator \"Me\"]\n"
            "[TimeControl \"40/7200\"]\n"
            "[PlyCount \"0\"]\n"
            "[Source_2 \"db\"]\n"
            "[SetUp \"1\"]\n"
            "[FEN \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"]\n"
            "\n1-0\n\n");
}

TEST(WritePgnTags, StartingFenAddsSetUpAndOddResultsEndAsUnknown) {
  Game g;
  g.header.startingFen = "4k3/8/8/8/8/8/8/4K3 b - - 0 7";
  // The Result tag keeps any text, but the movetext ends in "*" when the result is not one of the
  // standard ones.
  g.header.result = "0-1 (time)";
  const std::string pgn = write_pgn(g);
  EXPECT_NE(pgn.find("[Result \"0-1 (time)\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/4K3 b - - 0 7\"]\n\n*\n\n"),
            std::string::npos)
      << pgn;
}

// White's moves always get a number, and Black's only after a break: a comment, a variation, or
// the start of the game or of a variation. NAGs do not count as a break.
TEST(WritePgnMovetext, NumbersMovesAfterBreaksOnly) {
  const struct {
    const char* name;
    std::function<void(Tree&)> build;
    std::string expected;
    std::optional<std::string> fen = std::nullopt;
  } cases[] = {
      {"plain",
       [](Tree& t) {
         t.line(NoNode, {"e4", "e5", "Nf3"});
       },
       "1. e4 e5 2. Nf3 *"},
      {"after comment",
       [](Tree& t) {
         // The parent id 1 relies on the first added node getting id 1.
         t.node(t.add(NoNode, "e4")).commentAfter = "c";
         t.add(1, "e5");
       },
       "1. e4 { c } 1... e5 *"},
      {"NAGs are no break",
       [](Tree& t) {
         MoveNode& e4 = t.node(t.add(NoNode, "e4"));
         e4.nag = 5;
         e4.nag2 = 18;
         // The third NAG comes from cbAnnotations and is written after nag and nag2.
         e4.cbAnnotations.emplace().nag3 = 7;
         t.add(1, "e5");
       },
       "1. e4 $5 $18 $7 e5 *"},
      {"Black after a variation",
       [](Tree& t) {
         const NodeId e4 = t.add(NoNode, "e4");
         // d4 is a second root move, so it is written as a variation right after e4, and e5 then
         // needs "1...".
         t.line(NoNode, {"d4", "d5"});
         t.line(e4, {"e5", "Nf3"});
       },
       "1. e4 (1. d4 d5) 1... e5 2. Nf3 *"},
      {"variation opening with Black",
       [](Tree& t) {
         const NodeId e4 = t.add(NoNode, "e4");
         const NodeId e5 = t.add(e4, "e5");
         // c5 is a sibling of e5, so its variation follows e5, and the main line resumes with a
         // numbered White move.
         t.line(e4, {"c5", "Nf3"});
         t.add(e5, "Nf3");
       },
       "1. e4 e5 (1... c5 2. Nf3) 2. Nf3 *"},
      {"before-comment",
       [](Tree& t) {
         const NodeId e4 = t.add(NoNode, "e4");
         t.add(e4, "e5");
         // A before-comment goes inside the parentheses ahead of the move number.
         t.node(t.add(e4, "c5")).commentBefore = "Sicilian";
       },
       "1. e4 e5 ({ Sicilian } 1... c5) *"},
      {"nested and several variations",
       [](Tree& t) {
         const NodeId e4 = t.add(NoNode, "e4");
         const NodeId e5 = t.add(e4, "e5");
         const NodeId c5 = t.add(e4, "c5");
         t.add(c5, "Nf3");
         // c3 is a sibling of Nf3 inside the c5 line, so it nests there. e6 is a third reply to e4
         // and gets its own parentheses after c5's, in the order the nodes were added.
         t.add(c5, "c3");
         t.add(e4, "e6");
         t.add(e5, "Nf3");
       },
       "1. e4 e5 (1... c5 2. Nf3 (2. c3)) (1... e6) 2. Nf3 *"},
      {"main line ends in side lines",
       [](Tree& t) {
         const NodeId nf3 = t.line(NoNode, {"e4", "e5", "Nf3"});
         const NodeId nc6 = t.add(nf3, "Nc6");
         // With no child on the main line, the main line stops at Nf3. Each child becomes a
         // variation that repeats Nf3 so that it has a move to branch from.
         t.node(nc6).isMainLine = false;
         t.add(nc6, "Bb5");
         t.add(nf3, "d6");
         t.node(nf3).commentAfter = "end";
       },
       "1. e4 e5 2. Nf3 { end } (2. Nf3 Nc6 3. Bb5) (2. Nf3 d6) *"},
      {"only side lines from the start",
       [](Tree& t) {
         const NodeId e4 = t.add(NoNode, "e4");
         // The same at the root: no root move is on the main line, so the movetext is only
         // variations.
         t.node(e4).isMainLine = false;
         t.add(e4, "e5");
         t.add(NoNode, "d4");
       },
       "(1. e4 e5) (1. d4) *"},
      {"Black to move in the starting position",
       [](Tree& t) {
         // The FEN has Black to move at fullmove 12, so numbering starts at "12..." and White's
         // reply is 13.
         t.game.header.startingComment = "Study";
         t.line(NoNode, {"Kd7", "Kd2"});
       },
       "{ Study } 12... Kd7 13. Kd2 *", "4k3/8/8/8/8/8/8/4K3 b - - 0 12"},
  };
  for (const auto& c : cases) {
    // Tree takes the optional FEN as the game's starting position.
    Tree t(c.fen);
    c.build(t);
    EXPECT_EQ(movetext(t.game), c.expected) << c.name;
    expect_fixed_point(t.game, c.name);
  }
}

TEST(WritePgnMovetext, SiblingsFollowOrderIndexNotStorageOrder) {
  Tree t;
  const NodeId e4 = t.add(NoNode, "e4");
  const NodeId d4 = t.add(NoNode, "d4");
  // d4 is stored second, but orderIndex 0 and the main-line flag put it first.
  t.node(e4).orderIndex = 1;
  t.node(e4).isMainLine = false;
  t.node(d4).orderIndex = 0;
  t.node(d4).isMainLine = true;
  EXPECT_EQ(movetext(t.game), "1. d4 (1. e4) *");
}

TEST(WritePgnMovetext, BrokenIdsDoNotLoop) {
  Tree t;
  t.line(NoNode, {"e4", "e5"});
  // The writer still writes each move once instead of following the changed id back into node 1.
  t.node(2).id = 1;  // now its own parent
  EXPECT_EQ(movetext(t.game), "1. e4 e5 *");
}

// Clocks are seconds, so 3723 is 1:02:03. Evaluations are centipawns (17 is 0.17, -5 is -0.05),
// and a mate count is written as "#-3". Text is trimmed, whitespace runs collapse to one space,
// and braces become parentheses so they cannot close the comment. Whitespace-only text with no
// commands writes no comment at all.
TEST(WritePgnComments, AfterMoveCommentCarriesCommandsThenText) {
  const struct {
    std::optional<int> clk;
    std::optional<Eval> eval;
    std::optional<std::string> text;
    std::string expected;
  } cases[] = {
      {3723, {}, {}, "{ [%clk 1:02:03] }"},
      {59, {}, "ok", "{ [%clk 0:00:59] ok }"},
      {{}, Eval{17, {}}, {}, "{ [%eval 0.17] }"},
      {{}, Eval{-5, {}}, {}, "{ [%eval -0.05] }"},
      {{}, Eval{250, {}}, {}, "{ [%eval 2.50] }"},
      {{}, Eval{{}, -3}, {}, "{ [%eval #-3] }"},
      {5, Eval{0, {}}, " a {b}\n\tc ", "{ [%clk 0:00:05] [%eval 0.00] a (b) c }"},
      {{}, {}, " \n ", ""},
      // Text that would read back as a command keeps a space after its bracket.
      {{}, {}, "see [%x] and [%[%y", "{ see [ %x] and [ %[ %y }"},
  };
  for (const auto& c : cases) {
    Tree t;
    MoveNode& e4 = t.node(t.add(NoNode, "e4"));
    // Annotations are created only when there is a clock or an evaluation, so the text-only cases
    // carry none.
    if (c.clk || c.eval) e4.cbAnnotations.emplace(CbAnnotations{c.clk, {}, c.eval, {}, {}});
    e4.commentAfter = c.text;
    const std::string expected = c.expected.empty() ? "1. e4 *" : "1. e4 " + c.expected + " *";
    EXPECT_EQ(movetext(t.game), expected);
    // The expected string doubles as the case name.
    expect_fixed_point(t.game, expected);
  }
}

TEST(WritePgnComments, DrawingsMergeUserColoursIntoLetters) {
  Tree t;
  MoveNode& e4 = t.node(t.add(NoNode, "e4"));
  // The cbAnnotations fields used here are positional: clock 5, evaluation -120, squares a4 and
  // e5, arrow e2e4.
  e4.cbAnnotations = CbAnnotations{5, {}, Eval{-120, {}}, {{"a4", "R"}, {"e5", "g"}}, {{"e2", "e4", "Y"}}};
  e4.boardAnnotations = BoardAnnotations{
      {{"e2", "e4", "#ff0000"}, {"d1", "h5", "rgba(60, 130, 240, 0.5)"}, {"d1", "i9", "R"}},
      {{"a4", "#3b82f6"}, {"h8", "rgb(250,200,30)"}, {"z9", "R"}, {"c3", ""}},
      {{"after", "#ef4444"}},
  };
  e4.commentAfter = "plan";
  // Commands come in a fixed order (clock, evaluation, squares, arrows), then the text. A board
  // entry on a square or arrow that cbAnnotations already has replaces its colour but keeps its
  // place: a4 turns B and e2e4 turns R. The lowercase "g" becomes G. z9 and the arrow to i9 name
  // no square and are dropped, the empty colour on c3 falls back to G, and the remaining board
  // entries are appended.
  EXPECT_EQ(movetext(t.game),
            "1. e4 { [%clk 0:00:05] [%eval -1.20] [%csl Ba4,Ge5,Yh8,Gc3] [%cal Re2e4,Bd1h5] plan } *");
  expect_fixed_point(t.game, "drawings");
}

// Single letters are read without regard to case. Hex and rgb()/rgba() colours map to the nearest
// of R, G, B and Y, so purple "#a855f7" gives B and amber "#f59e0b" gives Y. Malformed or named
// colours fall back to G.
TEST(WritePgnComments, ColourLetterIsNearestOfFour) {
  const struct {
    const char* colour;
    char letter;
  } cases[] = {
      {"r", 'R'},       {"Y", 'Y'},       {"#eb4034", 'R'},   {"#22C55E", 'G'},        {"#3b82f6", 'B'},
      {"#facc15", 'Y'}, {"#a855f7", 'B'}, {"#f59e0b", 'Y'},   {"rgb(52 199 89)", 'G'}, {"rgba(250, 204, 21, 0.4)", 'Y'},
      {"#12345", 'G'},  {"#12345g", 'G'}, {"rgb(1, 2)", 'G'}, {"purple", 'G'},         {"", 'G'},
  };
  for (const auto& c : cases) {
    Tree t;
    t.node(t.add(NoNode, "e4")).boardAnnotations.emplace().squares = {{"d5", c.colour}};
    EXPECT_EQ(movetext(t.game), std::string("1. e4 { [%csl ") + c.letter + "d5] } *") << c.colour;
  }
}

TEST(WritePgnComments, ClockAsTextForChosenSide) {
  Tree t;
  MoveNode& e4 = t.node(t.add(NoNode, "e4"));
  e4.cbAnnotations.emplace().clk = 3723;
  e4.commentAfter = "fast";
  // Parent id 1 is e4, the first node added.
  t.node(t.add(1, "e5")).cbAnnotations.emplace().clk = 59;
  PgnWriteOptions white, black;
  white.clockWhite = true;
  black.clockBlack = true;
  // Only the chosen side's clock moves into the text, ahead of the comment's own words. The other
  // side keeps the command.
  EXPECT_EQ(movetext(t.game, white), "1. e4 { 1:02:03 fast } 1... e5 { [%clk 0:00:59] } *");
  EXPECT_EQ(movetext(t.game, black), "1. e4 { [%clk 1:02:03] fast } 1... e5 { 0:00:59 } *");
}

// Columns as a reader of the file sees them: characters, not bytes.
std::size_t columns(std::string_view line) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so the two-byte "é" is one
  // column.
  return std::size_t(std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(WritePgnLayout, MovetextWrapsGreedilyAtEightyColumns) {
  Tree t;
  NodeId parent = NoNode;
  // Twelve rounds of four moves, each followed by an accented comment, give well over three lines
  // of movetext.
  for (int i = 0; i < 12; ++i) {
    parent = t.line(parent, {"Nf3", "Nf6", "Ng1", "Ng8"});
    t.node(parent).commentAfter = "déjà vu, à nouveau";
  }
  const std::string pgn = write_pgn(t.game);
  std::istringstream in(pgn.substr(pgn.find("\n\n") + 2));
  std::vector<std::string> lines;
  // Stops at the blank line that ends the game.
  for (std::string line; std::getline(in, line) && !line.empty();) lines.push_back(line);
  ASSERT_GT(lines.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(columns(lines[i]), 80u) << lines[i];
    EXPECT_FALSE(lines[i].starts_with(' ') || lines[i].ends_with(' ')) << lines[i];
    if (i + 1 < lines.size()) {
      const std::string next_word = lines[i + 1].substr(0, lines[i + 1].find(' '));
      // Greedy wrapping means the next line's first word would not have fit after a space: the
      // current line plus 1 plus that word must exceed 80.
      EXPECT_GT(columns(lines[i]) + 1 + columns(next_word), 80u) << "line " << i << " could hold more";
    }
  }
}

TEST(WritePgnLayout, OverlongWordGetsItsOwnLine) {
  Tree t;
  // The 90-character word is longer than a line, so it stands alone unbroken, with the words
  // around it wrapped before and after it.
  t.node(t.add(NoNode, "e4")).commentAfter = "see " + std::string(90, 'x') + " ok";
  const std::string pgn = write_pgn(t.game);
  EXPECT_TRUE(pgn.ends_with("\n\n1. e4 { see\n" + std::string(90, 'x') + "\nok } *\n\n")) << pgn;
}

TEST(WritePgnRoundTrip, ReadWriteReadKeepsTheGame) {
  const std::string_view pgn =
      "[Event \"Club \\\"Open\\\"\"]\n[Site \"Town\"]\n[Date \"2024.03.01\"]\n[Round \"2.1\"]\n"
      "[White \"Doe, John\"]\n[Black \"Roe, Jane\"]\n[Result \"0-1\"]\n[ECO \"B22\"]\n[WhiteElo \"2010\"]\n"
      "[BlackElo \"2105\"]\n[TimeControl \"600+5\"]\n[Board \"7\"]\n[SetUp \"1\"]\n"
      "[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\"]\n\n"
      "{ After 1. e4 } 1... c5 { [%clk 0:10:00] [%eval 0.25] Sicilian } 2. c3 $1 "
      "(2. Nf3 d6 (2... Nc6 { [%csl Rd4][%cal Gc6d4,Yc6b4] } 3. Bb5) 3. d4) (2. d4 $5 { Morra } cxd4) "
      "2... Nf6 $14 $36 3. e5 Nd5 4. d4 { a very long comment that will certainly not fit on one line of "
      "eighty columns } cxd4 5. cxd4 (5. Qxd4 { [%eval #-3] [%clk 1:00:00] }) 0-1\n";
  const auto first = read_pgn_game(pgn);
  ASSERT_TRUE(first);
  // Sixteen moves: c5, c3, Nf3, d6, Nc6, Bb5, d4 and the other 2. d4, cxd4, Nf6, e5, Nd5, d4,
  // cxd4, cxd4 and Qxd4.
  ASSERT_EQ(first->game.nodes.size(), 16u);
  const std::string written = write_pgn(first->game);
  const auto second = read_pgn_game(written);
  ASSERT_TRUE(second) << written;
  // The game must survive a second read unchanged, not just reproduce its text.
  EXPECT_TRUE(second->game == first->game) << written;
  EXPECT_EQ(write_pgn(second->game), written);
}

// A FEN that says more than the standard start, if only its counters, goes out again: without it the
// export would number the moves from 1, and a mended one goes out mended.
TEST(WritePgnRoundTrip, AStartingFenGoesOutWhenItCarriesAnything) {
  const struct {
    std::string_view fen, written;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 3", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 3"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0", ""},
      {"4k3/8/8/8/8/8/4P3/4K3 w KQ - 0 0", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"},
  };
  for (const auto& c : cases) {
    // No result is given, so the written movetext ends in "*".
    const auto read = read_pgn_game("[FEN \"" + std::string(c.fen) + "\"]\n\n1. e4 e5");
    ASSERT_TRUE(read) << c.fen;
    const std::string pgn = write_pgn(read->game);
    if (c.written.empty()) {
      EXPECT_EQ(pgn.find("[FEN"), std::string::npos) << pgn;
      continue;
    }
    EXPECT_NE(pgn.find("[SetUp \"1\"]\n[FEN \"" + std::string(c.written) + "\"]"), std::string::npos) << pgn;
    // In the third position Black has only a king, which cannot play e5, so only 1. e4 comes back.
    const std::string first_move = c.written.ends_with(" 3") ? "\n\n3. e4 e5 *" : "\n\n1. e4 *";
    EXPECT_NE(pgn.find(first_move), std::string::npos) << pgn;
    expect_fixed_point(read->game, std::string(c.fen));
  }
}

}  // namespace
}  // namespace qm
