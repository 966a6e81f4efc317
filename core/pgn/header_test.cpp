/*
 * Checks read_header on tag lists built in place. The tests cover which tags fill named fields and
 * which go to otherTags in order, and which writer placeholders read back as missing. They also
 * cover empty values and repeated tags, when a rating counts, and how SetUp and FEN decide the FEN
 * handed to the game reader.
 */
#include "pgn/header.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

// The vector converts to the span read_header takes and lives for the whole call.
PgnHeader header_of(std::vector<TagPair> tags) { return read_header(tags); }

TEST(ReadHeader, FillsNamedFieldsAndKeepsTheRestInOrder) {
  // PlyCount and EventDate have no field, so they must come out in otherTags in this order;
  // BlackElo "?" is no number and must vanish entirely.
  const PgnHeader read = header_of({
      {"Event", "Open"},
      {"Site", "?"},
      {"Date", "2024.??.??"},
      {"Round", "1"},
      {"White", R"(Tal, \"Misha\")"},
      {"Black", "Smyslov"},
      {"Result", "1-0"},
      {"WhiteElo", "2700"},
      {"BlackElo", "?"},
      {"PlyCount", "41"},
      {"ECO", "B20"},
      {"Opening", "Sicilian"},
      {"Variation", "Wing Gambit"},
      {"Annotator", "Me"},
      {"TimeControl", "40/7200"},
      {"EventDate", "2024.01.01"},
  });
  GameHeader expected;
  expected.event = "Open";
  // "?" is the writer's placeholder for a missing value: read back, it is missing again.
  expected.gameDate = "2024.??.??";
  expected.round = "1";
  // The backslash-escaped quotes come back through tag_value as plain quotes.
  expected.white = R"(Tal, "Misha")";
  expected.black = "Smyslov";
  expected.result = "1-0";
  expected.whiteElo = 2700;
  expected.eco = "B20";
  expected.opening = "Sicilian";
  expected.variation = "Wing Gambit";
  expected.annotator = "Me";
  expected.timeControl = "40/7200";
  expected.otherTags = {{"PlyCount", "41"}, {"EventDate", "2024.01.01"}};
  EXPECT_EQ(read.header, expected);
  // Without a FEN tag no starting FEN is passed on.
  EXPECT_FALSE(read.fen);
}

TEST(ReadHeader, TheWritersPlaceholdersReadAsMissing) {
  const PgnHeader read = header_of({{"Event", "?"}, {"Site", "?"}, {"Date", "????.??.??"}, {"Round", "?"}, {"White", "?"},
                                    {"Black", "?"}, {"Result", "*"}, {"Opening", "?"}, {"EventDate", "????.??.??"}});
  GameHeader expected;
  expected.result = "*";
  expected.opening = "?";
  expected.otherTags = {{"EventDate", "????.??.??"}};
  EXPECT_EQ(read.header, expected);
}

TEST(ReadHeader, EmptyValuesLeaveFieldsUnsetAndLaterTagsWin) {
  // An empty value clears a named field (Black ends unset after "C"), but an unknown tag with an
  // empty value is still kept.
  const PgnHeader read = header_of({{"White", "A"}, {"White", "B"}, {"Black", "C"}, {"Black", ""}, {"X", ""}});
  EXPECT_EQ(read.header.white, "B");
  EXPECT_EQ(read.header.black, std::nullopt);
  EXPECT_EQ(read.header.otherTags, (std::vector<std::pair<std::string, std::string>>{{"X", ""}}));
}

TEST(ReadHeader, RatingsOnlyWhenNumeric) {
  const struct {
    std::string_view value;
    std::optional<int> elo;
  } cases[] = {
      {"2700", 2700}, {" 1850 ", 1850}, {"0", 0},     {"?", std::nullopt},           {"-", std::nullopt},
      {"", std::nullopt}, {"-5", std::nullopt}, {"2700?", std::nullopt}, {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    const PgnHeader read = header_of({{"WhiteElo", c.value}, {"BlackElo", c.value}});
    EXPECT_EQ(read.header.whiteElo, c.elo) << c.value;
    EXPECT_EQ(read.header.blackElo, c.elo) << c.value;
    // Rating tags never fall through to otherTags, even when their value is dropped.
    EXPECT_TRUE(read.header.otherTags.empty());
  }
}

TEST(ReadHeader, StartingFen) {
  using Tags = std::vector<TagPair>;
  constexpr std::string_view Endgame = "8/8/4k3/8/8/4K3/4P3/8 w - - 0 40";
  const struct {
    Tags tags;
    std::optional<std::string> fen;
    std::vector<std::pair<std::string, std::string>> otherTags;
  } cases[] = {
      // SetUp and FEN live on as the FEN alone; the writer writes both from startingFen.
      {Tags{{"SetUp", "1"}, {"FEN", Endgame}}, std::string(Endgame), {}},
      {Tags{{"FEN", "  8/8/4k3/8/8/4K3/4P3/8 w - -  "}}, "8/8/4k3/8/8/4K3/4P3/8 w - -", {}},
      // The standard start too: its counters still number the moves.
      {Tags{{"FEN", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 7"}},
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 7", {}},
      // SetUp "0" says the FEN does not count, whichever comes first.
      {Tags{{"FEN", Endgame}, {"SetUp", "0"}}, std::nullopt, {}},
      {Tags{{"FEN", " "}}, std::nullopt, {}},
      // Refusing a bad FEN is the reader's business: it is passed on as written.
      {Tags{{"FEN", "not a fen"}}, "not a fen", {}},
  };
  // Each case checks both the FEN passed on and that neither SetUp nor FEN lands in otherTags.
  for (const auto& c : cases) {
    const PgnHeader read = read_header(c.tags);
    EXPECT_EQ(read.fen, c.fen);
    EXPECT_EQ(read.header.otherTags, c.otherTags);
  }
}

}  // namespace
}  // namespace qm
