/*
 * Tests for the UCI line helpers. parse_option_line turns an engine's "option" line into a
 * UciOption. check_client_line uses a list of those options to accept, rewrite or refuse a client
 * command. classify_output sorts engine output into kinds, and anything not recognised is Dropped.
 * LineSplitter cuts a byte stream into lines. The option list built by stockfish_like is shared by
 * the client-line and path tests.
 */
#include "engines/uci_lines.hpp"

#include <gtest/gtest.h>

namespace qm::engines {
namespace {

// Options as an engine would announce them in its handshake. The parse result is dereferenced
// unchecked, so every line here must parse.
std::vector<UciOption> stockfish_like() {
  std::vector<UciOption> out;
  for (const char* line : {"option name Threads type spin default 1 min 1 max 512", "option name Hash type spin default 16 min 1 max 33554432",
                           "option name MultiPV type spin default 1 min 1 max 500", "option name Ponder type check default false",
                           "option name Clear Hash type button", "option name Debug Log File type string default",
                           "option name EvalFile type string default nn-ad9b42354671.nnue", "option name UCI_Variant type combo default chess var chess var giveaway",
                           "option name Nickname type string default <empty>"})
    out.push_back(*parse_option_line(line));
  return out;
}

// The name runs up to "type" and a string default runs to the end of the line, so both keep their
// inner spaces. Each "var" of a combo becomes one entry of vars.
TEST(UciLines, OptionLinesAreReadWithSpacesInNamesAndDefaults) {
  const auto o = parse_option_line("option name Debug Log File type string default some file.log");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->name, "Debug Log File");
  EXPECT_EQ(o->type, "string");
  EXPECT_EQ(o->default_value, "some file.log");
  const auto spin = parse_option_line("option name Hash type spin default 16 min 1 max 33554432");
  EXPECT_EQ(spin->min, 1);
  EXPECT_EQ(spin->max, 33554432);
  EXPECT_EQ(parse_option_line("option name UCI_Variant type combo default chess var chess var giveaway")->vars,
            (std::vector<std::string>{"chess", "giveaway"}));
  // A line that is not an option gives nothing, and so does an option whose name is empty.
  EXPECT_FALSE(parse_option_line("info depth 1"));
  EXPECT_FALSE(parse_option_line("option name type spin"));
}

// Each case pairs a raw client line with the exact text expected to reach the engine. Accepted
// lines come back rewritten: outer spaces are trimmed, option names are matched without regard to
// case and written in the engine's spelling, check values are lowercased, and combo values take
// the engine's var spelling.
TEST(UciLines, ClientLinesPassOnlyChecked) {
  const auto options = stockfish_like();
  struct Case {
    std::string line;
    std::string sent;  // empty: refused
  };
  // Threads 512 and Hash 1024 lie inside the engine's announced ranges yet are refused, so without
  // the third argument a tighter limit applies. Path options, values past max, non-numbers,
  // unknown names, a button given a value, boards or moves that are not legal, an unbounded or
  // clock-based go, searchmoves, embedded newlines or CR, and commands not on the list are all
  // refused.
  const Case cases[] = {
      {"uci", "uci"},
      {"isready", "isready"},
      {"  stop  ", "stop"},
      {"setoption name multipv value 3", "setoption name MultiPV value 3"},
      {"setoption name Ponder value TRUE", "setoption name Ponder value true"},
      {"setoption name Clear Hash", "setoption name Clear Hash"},
      {"setoption name UCI_Variant value Giveaway", "setoption name UCI_Variant value giveaway"},
      {"setoption name Nickname value Bot 2", "setoption name Nickname value Bot 2"},
      {"position startpos moves e2e4 e7e5 e1e2", "position startpos moves e2e4 e7e5 e1e2"},
      {"position fen 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1 moves e2e4", "position fen 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1 moves e2e4"},
      {"go infinite", "go infinite"},
      {"go depth 20", "go depth 20"},
      {"go movetime 500", "go movetime 500"},
      {"go nodes 100000", "go nodes 100000"},
      // Refused: each would reach past the engine or overload it.
      {"setoption name Debug Log File value somewhere.log", ""},
      {"setoption name EvalFile value /etc/passwd", ""},
      {"setoption name Threads value 512", ""},
      {"setoption name Hash value 1024", ""},
      {"setoption name MultiPV value 501", ""},
      {"setoption name MultiPV value 2x", ""},
      {"setoption name Ponder value maybe", ""},
      {"setoption name UCI_Variant value crazyhouse", ""},
      {"setoption name Nickname value ../x", ""},
      {"setoption name Unknown value 1", ""},
      {"setoption name Clear Hash value 1", ""},
      {"position fen 8/8/8/8/8/8/8/8 w - - 0 1", ""},
      {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 moves e2e5", ""},
      {"position startpos e2e4", ""},
      {"position", ""},
      {"go", ""},
      {"go depth 0", ""},
      {"go depth 300", ""},
      {"go wtime 1000 btime 1000", ""},
      {"go infinite searchmoves e2e4", ""},
      {"isready\nquit", ""},
      {"quit\r", ""},
      {"debug on", ""},
      {"register later", ""},
      {"", ""},
  };
  // A refused line must carry an error and no text. An accepted line must have no error and
  // exactly the expected text. The input line is streamed so a failure shows which case broke.
  for (const Case& c : cases) {
    const ClientLine line = check_client_line(c.line, options);
    if (c.sent.empty()) {
      EXPECT_FALSE(line.error.empty()) << c.line;
      EXPECT_TRUE(line.text.empty()) << c.line;
    } else {
      EXPECT_EQ(line.error, "") << c.line;
      EXPECT_EQ(line.text, c.sent) << c.line;
    }
  }
  // A refused line still reports the command it was recognised as, here Position for an empty
  // board.
  EXPECT_EQ(check_client_line("position fen 8/8/8/8/8/8/8/8 w - - 0 1", options).command, Command::Position);
}

// Only the engine's known answers get a kind. An author id, banner text, non-printable bytes,
// escape sequences, unknown commands and lines longer than OutputLineLimit are all Dropped.
TEST(UciLines, OnlyTheEnginesAnswersLeave) {
  EXPECT_EQ(classify_output("info depth 12 score cp 31 pv e2e4"), OutputKind::Info);
  EXPECT_EQ(classify_output("bestmove e2e4 ponder e7e5"), OutputKind::BestMove);
  EXPECT_EQ(classify_output("readyok"), OutputKind::ReadyOk);
  EXPECT_EQ(classify_output("uciok"), OutputKind::UciOk);
  EXPECT_EQ(classify_output("id name Stockfish 15.1"), OutputKind::IdName);
  EXPECT_EQ(classify_output("option name Hash type spin default 16 min 1 max 2"), OutputKind::Option);
  for (std::string_view dropped : {"id author someone", "Stockfish 15.1 by the Stockfish developers", "info string \xff\xfe", "info \x1b[2J",
                                   "copyprotection ok"})
    EXPECT_EQ(classify_output(dropped), OutputKind::Dropped) << dropped;
  EXPECT_EQ(classify_output("info " + std::string(OutputLineLimit, 'x')), OutputKind::Dropped);
}

// CRLF endings are stripped and a line split across two feeds is joined. A 1 MiB run with no
// newline is thrown away together with its tail up to the next newline, so "tail" is never
// emitted.
TEST(UciLines, SplitterSkipsOverlongLinesWithoutHoldingThem) {
  LineSplitter splitter;
  std::vector<std::string> lines;
  auto emit = [&](std::string_view l) { lines.emplace_back(l); };
  splitter.feed("info a\r\nbest", emit);
  splitter.feed("move e2e4\n", emit);
  splitter.feed(std::string(1 << 20, 'x'), emit);
  splitter.feed("tail\nreadyok\n", emit);
  EXPECT_EQ(lines, (std::vector<std::string>{"info a", "bestmove e2e4", "readyok"}));
}

// path_option is true for exactly the two string options that name files. With the third argument
// true, Threads and Hash accept larger values but still not past the engine's own max, and path
// options stay refused.
TEST(UciLines, PathsAreTheServersAndResourcesTheMachineOwners) {
  const auto options = stockfish_like();
  for (const UciOption& o : options) EXPECT_EQ(path_option(o), o.name == "Debug Log File" || o.name == "EvalFile") << o.name;
  EXPECT_EQ(check_client_line("setoption name Threads value 4", options, true).text, "setoption name Threads value 4");
  EXPECT_EQ(check_client_line("setoption name Hash value 256", options, true).text, "setoption name Hash value 256");
  EXPECT_NE(check_client_line("setoption name Threads value 513", options, true).error, "");
  EXPECT_NE(check_client_line("setoption name EvalFile value x.nnue", options, true).error, "");
}

}  // namespace
}  // namespace qm::engines
