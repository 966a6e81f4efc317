/*
 * Table tests for the two marker parsers and chunk-by-chunk tests for LineBuffer. Each case prints
 * its input when it fails.
 */
#include "rules/backend_lines.hpp"

#include <gtest/gtest.h>

namespace qm::shell {
namespace {

using Lines = std::vector<std::string>;

// A name of several words stays whole. A marker glued to more text, preceded by other text or
// followed by nothing is no phase, and a ready line is not one either.
TEST(BackendLines, PhaseIsTheTrimmedRestAfterTheMarker) {
  using P = std::optional<std::string>;
  struct Case {
    const char* line;
    P phase;
  } cases[] = {
      {"QUILLMATE_PHASE initdb", P("initdb")},
      {"  QUILLMATE_PHASE \t initdb  \r", P("initdb")},
      {"QUILLMATE_PHASE schema load", P("schema load")},
      {"QUILLMATE_PHASE", std::nullopt},
      {"QUILLMATE_PHASE    ", std::nullopt},
      {"QUILLMATE_PHASEX initdb", std::nullopt},
      {"QUILLMATE_PHASEinitdb", std::nullopt},
      {"log: QUILLMATE_PHASE initdb", std::nullopt},
      {"QUILLMATE_READY 3199", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(phase_of(c.line), c.phase) << c.line;
}

// Any line that starts with the ready marker gives a port. Anything that is not a plain decimal of
// at most 65535 falls back to 3199, and leading zeros are accepted, so "007" gives 7.
TEST(BackendLines, ReadyPortFallsBackToTheDefaultWhenItIsNoPort) {
  using P = std::optional<int>;
  struct Case {
    const char* line;
    P port;
  } cases[] = {
      {"QUILLMATE_READY 4000", P(4000)},
      {" QUILLMATE_READY\t4000 \r", P(4000)},
      {"QUILLMATE_READY +80", P(80)},
      {"QUILLMATE_READY 0", P(0)},
      {"QUILLMATE_READY 65535", P(65535)},
      {"QUILLMATE_READY 007", P(7)},
      {"QUILLMATE_READY", P(3199)},
      {"QUILLMATE_READY   ", P(3199)},
      {"QUILLMATE_READY abc", P(3199)},
      {"QUILLMATE_READY 70000", P(3199)},
      {"QUILLMATE_READY 65536", P(3199)},
      {"QUILLMATE_READY 99999999999999999999", P(3199)},
      {"QUILLMATE_READY -1", P(3199)},
      {"QUILLMATE_READY +", P(3199)},
      {"QUILLMATE_READY 12abc", P(3199)},
      {"QUILLMATE_READY 40 00", P(3199)},
      {"QUILLMATE_READYX 4000", std::nullopt},
      {"QUILLMATE_PHASE ready", std::nullopt},
      {"server ready on 4000", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ready_port(c.line), c.port) << c.line;
}

TEST(LineBuffer, KeepsALineBrokenAcrossChunksWhole) {
  LineBuffer buffer;
  EXPECT_EQ(buffer.feed("QUILLMATE_PHASE post"), Lines{});
  // This chunk ends the first line, including a carriage return that trimming drops, and starts
  // the next line, which waits for "00".
  EXPECT_EQ(buffer.feed("gres\r\nQUILLMATE_READY 40"), Lines{"QUILLMATE_PHASE postgres"});
  EXPECT_EQ(buffer.feed("00\n"), Lines{"QUILLMATE_READY 4000"});
  EXPECT_EQ(buffer.finish(), std::nullopt);
}

TEST(LineBuffer, SplitsAChunkIntoTrimmedLinesAndDropsBlankOnes) {
  LineBuffer buffer;
  // The empty line and the line of only a space and a carriage return are both dropped. "three"
  // has no line feed, so it stays in the tail until finish.
  EXPECT_EQ(buffer.feed("  one \n\n \r\ntwo\r\nthree"), (Lines{"one", "two"}));
  EXPECT_EQ(buffer.finish(), "three");
  EXPECT_EQ(buffer.finish(), std::nullopt);
}

TEST(LineBuffer, ReplacesInvalidUtf8ButKeepsACharacterSplitAcrossChunks) {
  LineBuffer buffer;
  // The lone 0xFF becomes U+FFFD. The lead byte 0xC3 at the end waits in the tail and joins its
  // continuation byte from the next chunk.
  EXPECT_EQ(buffer.feed("bad \xFF byte\ncaf\xC3"), Lines{"bad \xEF\xBF\xBD byte"});
  EXPECT_EQ(buffer.feed("\xA9\n"), Lines{"caf\xC3\xA9"});
}

TEST(LineBuffer, FlushesATailThatNeverEnds) {
  LineBuffer buffer;
  // Each block is half of MaxTail, so two of them reach the limit exactly without passing it.
  std::string block(LineBuffer::MaxTail / 2, 'x');
  EXPECT_TRUE(buffer.feed(block).empty());
  EXPECT_TRUE(buffer.feed(block).empty());
  Lines flushed = buffer.feed("xy");
  ASSERT_EQ(flushed.size(), 1u);
  EXPECT_EQ(flushed[0], block + block + "xy");
  // After the flush the tail is empty again, so "z" comes out as a line of its own.
  EXPECT_EQ(buffer.feed("z\n"), Lines{"z"});
}

}  // namespace
}  // namespace qm::shell
