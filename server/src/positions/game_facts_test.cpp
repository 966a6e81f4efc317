/*
 * Tests the helpers that turn a game's tags and main line into its stored facts. Speed comes from
 * a stored type or else a TimeControl, dates pack to a YYYYMMDD number, ECO codes pack to 1
 * through 500, FIDE ids read as digits, engines are recognised, and a key tells one game stored
 * twice from any other.
 */
#include "positions/game_facts.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace qm::positions {

// A stored type wins even against a TimeControl of another speed, and an unknown stored type gives
// Other. With neither type nor time control, or a "-", the speed is Classical.
TEST(GameFacts, SpeedFromStoredTypeOrTimeControl) {
  struct Case {
    std::optional<std::string_view> type, tc;
    Speed speed;
  } cases[] = {
      {"blitz", "5400+30", Speed::Blitz},  // the stored speed wins
      {"bullet", std::nullopt, Speed::Other},
      {std::nullopt, std::nullopt, Speed::Classical},
      {std::nullopt, "-", Speed::Classical},
      {std::nullopt, "60+0", Speed::Other},
      {std::nullopt, "180+2", Speed::Blitz},
      {std::nullopt, "600+5", Speed::Rapid},
      {std::nullopt, "900+10", Speed::Rapid},
      {std::nullopt, "40/5400+30:1800+30", Speed::Classical},
      {std::nullopt, "5400", Speed::Classical},
  };
  // The time control in the message tells which case failed.
  for (const auto& c : cases) EXPECT_EQ(speed_of(c.type, c.tc), c.speed) << c.tc.value_or("none");
}

TEST(GameFacts, DatesPackAndComeBack) {
  struct Case {
    std::optional<std::string_view> in;
    std::uint32_t packed;
    std::optional<std::string> out;
  } cases[] = {
      {"2024.03.07", 20240307, "2024.03.07"},
      {"1999.??.??", 19990000, "1999.??.??"},
      {"????.??.??", 0, std::nullopt},
      {"2024-03-07", 0, std::nullopt},
      {std::nullopt, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pack_date(c.in), c.packed) << c.in.value_or("none");
    EXPECT_EQ(date_text(c.packed), c.out);
  }
}

// The letter counts hundreds and the digits are added plus one, so C42 packs to 2*100+42+1 = 243.
// Lowercase letters, F, or too few digits pack to 0.
TEST(GameFacts, EcoFideIdAndEngineFromTags) {
  for (const auto& [text, packed] : std::vector<std::pair<std::optional<std::string_view>, std::uint16_t>>{
           {"A00", 1}, {"E99", 500}, {"C42", 243}, {"F00", 0}, {"c42", 0}, {"C4", 0}, {std::nullopt, 0}}) {
    EXPECT_EQ(pack_eco(text), packed) << text.value_or("none");
    // 0 means no code, so only nonzero packs are unpacked again.
    if (packed) EXPECT_EQ(eco_text(packed), std::string(*text));
  }
  // A FIDE id must be all digits; anything else, including empty, gives 0.
  EXPECT_EQ(fide_id_of("1503014"), 1503014u);
  EXPECT_EQ(fide_id_of("15030a4"), 0u);
  EXPECT_EQ(fide_id_of(""), 0u);
  EXPECT_TRUE(is_engine("program", "Deep Thought"));
  // With no type tag, the name alone can mark an engine.
  EXPECT_TRUE(is_engine(std::nullopt, "Stockfish 16.1"));
  EXPECT_FALSE(is_engine("human", "Fischer, Robert James"));
}

// One game stored twice is known by its key; any other game is not.
TEST(GameFacts, KeyFollowsPlayersByTheNameRuleAndTheMainLine) {
  StringTable names, events;
  // The side line adds a step whose fourth field is false. The other line has different moves in
  // its steps.
  const std::vector<PositionStep> line = {{11, 1, 3, true, true}, {12, 1, 5, true, false}, {13, 2, NoNextMove, true, true}};
  const std::vector<PositionStep> side = {{11, 1, 3, true, true}, {12, 1, 5, true, false}, {13, 2, NoNextMove, true, true}, {99, 1, 7, false, true}};
  const std::vector<PositionStep> other = {{11, 1, 3, true, true}, {14, 1, 6, true, false}, {15, 2, NoNextMove, true, true}};
  // Only White and the steps vary; Black, date and result stay fixed.
  const auto key = [&](std::string_view white, const std::vector<PositionStep>& steps) {
    GameFields f;
    f.white = white, f.black = "Lasker, Emanuel", f.date = "1921.03.15", f.result = "1/2-1/2";
    return facts_of(f, steps, names, events).key;
  };
  // The name rule makes both spellings one player, and the non-main step in the side line leaves
  // the key unchanged.
  EXPECT_EQ(key("Capablanca, José Raúl", line), key("Jose Raul Capablanca", side));
  EXPECT_NE(key("Capablanca, José Raúl", line), key("Capablanca, José Raúl", other));
  EXPECT_NE(key("Capablanca, José Raúl", line), key("Alekhine, Alexander", line));

  // With empty tags, three steps give 2 plies and a line of each step's move, ending in
  // NoNextMove.
  GameFields f;
  const GameFacts g = facts_of(f, other, names, events);
  EXPECT_EQ(g.plies, 2);
  EXPECT_EQ(g.line[0], 3);
  EXPECT_EQ(g.line[1], 6);
  EXPECT_EQ(g.line[2], NoNextMove);
}

}  // namespace qm::positions
