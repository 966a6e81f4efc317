/*
 * Exercises encode_game, decode_game, encode_read_game and game_positions on whole games rather
 * than on the byte layout itself. rich_game fills every field the model has, including ids above
 * 32 bits, negative ids and values that are set but empty. expect_round_trip then demands two
 * things: decoding gives an equal game, and re-encoding that game gives the same bytes. The damage
 * tests use reseal, which recomputes the trailing checksum, so that bytes changed behind a valid
 * checksum still reach the parser.
 */
#include "game/encoding.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <sstream>

#include "game/test_tree.hpp"
#include "pgn/reader.hpp"

namespace qm {
namespace {

using test_support::Tree;

// Kasparov - Topalov, Wijk aan Zee 1999, the first 80 plies.
constexpr std::string_view Kasparov80 =
    "1. e4 d6 2. d4 Nf6 3. Nc3 g6 4. Be3 Bg7 5. Qd2 c6 6. f3 b5 7. Nge2 Nbd7 8. Bh6 Bxh6 9. Qxh6 Bb7 "
    "10. a3 e5 11. O-O-O Qe7 12. Kb1 a6 13. Nc1 O-O-O 14. Nb3 exd4 15. Rxd4 c5 16. Rd1 Nb6 17. g3 Kb8 "
    "18. Na5 Ba8 19. Bh3 d5 20. Qf4+ Ka7 21. Rhe1 d4 22. Nd5 Nbxd5 23. exd5 Qd6 24. Rxd4 cxd4 25. Re7+ Kb6 "
    "26. Qxd4+ Kxa5 27. b4+ Ka4 28. Qc3 Qxd5 29. Ra7 Bb7 30. Rxb7 Qc4 31. Qxf6 Kxa3 32. Qxa6+ Kxb4 "
    "33. c3+ Kxc3 34. Qa1+ Kd2 35. Qb2+ Kd1 36. Bf1 Rd2 37. Rd7 Rxd7 38. Bxc4 bxc4 39. Qxh8 Rd3 40. Qa8 c3";

// Everything the model can hold, with ids as the server hands them out.
Game rich_game() {
  Tree t;
  // The moves added next take ids counting up from here, as the lookups of 9'000'000'000'123 for
  // e4 and ...124 for d6 below show; such ids need more than 32 bits.
  t.next_id = 9'000'000'000'123;
  GameHeader& h = t.game.header;
  h.white = "Kasparov, Garry";
  h.black = "Topalov, Veselin";
  h.whiteElo = 2812;
  // A negative rating and the empty variation below are present but odd values, which must come
  // back set rather than unset.
  h.blackElo = -1;
  h.event = "Hoogovens";
  h.site = "Wijk aan Zee NED";
  h.round = "4";
  h.gameDate = "1999.01.20";
  h.result = "1-0";
  h.eco = "B07";
  h.opening = "Pirc";
  h.variation = "";
  h.annotator = "me";
  h.timeControl = "40/7200:3600";
  h.startingComment = "A famous game";
  // Non-ASCII UTF-8 in a tag value checks that strings are kept byte for byte.
  h.otherTags = {{"PlyCount", "87"}, {"Source", "ü ünïcode"}};

  const NodeId nc3 = t.line(NoNode, "1. e4 d6 2. d4 Nf6 3. Nc3");
  const NodeId c6 = t.line(nc3, "3... g6 4. Be3 Bg7 5. Qd2 c6");
  t.line(nc3, "3... e5 4. dxe5");
  // The 3... c6 line and its branches take ids from -7 on, until next_id is raised again below.
  t.next_id = -7;  // made offline, not yet replayed
  const NodeId alt = t.line(nc3, "3... c6");
  t.line(alt, "4. f4");
  t.line(alt, "4. Nf3 Bg4");
  t.next_id = 9'000'000'000'500;
  const NodeId castle = t.line(c6, "6. f3 b5 7. Nge2 Nbd7 8. Bh6 Bxh6 9. Qxh6 Bb7 10. a3 e5 11. O-O-O");
  t.line(castle, "11... Qe7 12. Kb1 a6");

  MoveNode& e4 = t.node(9'000'000'000'123);
  e4.nag = 1;
  e4.nag2 = 14;
  e4.commentAfter = "Best by test";
  // Positional fields: clock 7200, third NAG 146, an eval with centipawns only, two marked squares
  // and one arrow.
  e4.cbAnnotations = CbAnnotations{7200, 146, Eval{35, {}}, {{"e4", "G"}, {"d5", "R"}}, {{"e2", "e4", "B"}}};
  MoveNode& d6 = t.node(9'000'000'000'124);
  // Mate score alone, with no centipawns, and no squares or arrows.
  d6.cbAnnotations = CbAnnotations{7195, {}, Eval{{}, -12}, {}, {}};
  d6.boardAnnotations = BoardAnnotations{{{"f8", "g7", "#ff0000"}}, {{"g7", "#3b82f6"}}, {{"after", "#22c55e"}}};
  d6.tags = {3, 17, -2};
  MoveNode& side = t.node(-7);
  side.commentBefore = "Also possible";
  // An empty after-comment and an empty drawing record are present, not absent; the equality in
  // expect_round_trip tells the two apart.
  side.commentAfter = "";
  side.boardAnnotations = BoardAnnotations{};
  t.node(castle).nag2 = 16;
  return t.game;
}

std::string hex(std::string_view bytes) {
  std::string out;
  // Two lowercase hex digits per byte, high nibble first, so a failing round trip prints its bytes
  // readably.
  for (unsigned char b : bytes) out += "0123456789abcdef"[b >> 4], out += "0123456789abcdef"[b & 15];
  return out;
}

void expect_round_trip(const Game& g, const std::string& name) {
  const std::string bytes = encode_game(g);
  const std::optional<Game> back = decode_game(bytes);
  ASSERT_TRUE(back) << name << ": " << hex(bytes);
  EXPECT_TRUE(*back == g) << name;
  // Re-encoding the decoded game must repeat the bytes exactly, so each game has a single encoded
  // form.
  EXPECT_EQ(encode_game(*back), bytes) << name;
}

TEST(GameEncodingRoundTrip, RichGameComesBackWhole) { expect_round_trip(rich_game(), "rich game"); }

// The id mark survives storage; a game without one keeps the first version's bytes, on which the
// content keys of stored rows rest.
TEST(GameEncodingRoundTrip, IdMarkComesBackAndItsAbsenceKeepsTheOldBytes) {
  Game marked = rich_game();
  marked.idMark = 9'000'000'000'777;
  expect_round_trip(marked, "marked");
  const std::string bytes = encode_game(marked);
  // The first byte is 2 for a game with an idMark and 1 without; the position steps below must not
  // depend on which.
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(encode_game(rich_game())[0], 1);
  std::vector<PositionStep> with, without;
  ASSERT_TRUE(game_positions(bytes, with));
  ASSERT_TRUE(game_positions(encode_game(rich_game()), without));
  EXPECT_EQ(with, without);
}

TEST(GameEncodingRoundTrip, KeepsWhatReplayingCannotReproduce) {
  // Indices point into rich_game's nodes in the order they were added; .at throws rather than
  // reading past the end.
  const auto at = [](Game& g, std::size_t index) -> MoveNode& { return g.nodes.at(index); };
  const struct {
    const char* name;
    std::function<void(Game&)> change;
  } cases[] = {
      {"empty game", [](Game& g) { g = Game{}; }},
      {"over-disambiguated SAN", [&](Game& g) { at(g, 4).moveSan = "Nb1c3"; }},
      {"SAN with glyph and no check mark", [&](Game& g) { at(g, 4).moveSan = "Nc3!"; }},
      {"king-takes-rook castling", [](Game& g) {
         // Castling written in UCI as the king taking its own rook, e1a1, instead of the king's
         // destination square.
         for (auto& n : g.nodes)
           if (n.moveSan == "O-O-O") n.moveUci = "e1a1";
       }},
      {"full FEN instead of a key", [&](Game& g) { at(g, 2).fen = full_fen(at(g, 2).fen); }},
      {"en passant square kept in the key",
       [&](Game& g) { at(g, 0).fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3"; }},
      {"numbers, order and flags off", [&](Game& g) {
         at(g, 3).moveNumber = 40;
         at(g, 5).orderIndex = 3;
         at(g, 6).isWhiteMove = !at(g, 6).isWhiteMove;
         at(g, 7).isMainLine = !at(g, 7).isMainLine;
       }},
      {"move that is not legal there, with a line below it", [&](Game& g) {
         at(g, 2).moveSan = "Qxh7#";
         at(g, 2).moveUci = "d1d8";
       }},
      {"unreadable starting FEN", [](Game& g) { g.header.startingFen = "not a position"; }},
      {"starting FEN with broken counters", [](Game& g) {
         g.header.startingFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 0";
       }},
      {"parent outside the game", [&](Game& g) { at(g, 9).parentId = 424242; }},
      {"child listed before its parent", [](Game& g) { std::swap(g.nodes[1], g.nodes[2]); }},
      {"repeated ids", [&](Game& g) { at(g, 12).id = at(g, 3).id; }},
      {"extreme ids", [&](Game& g) {
         // Largest and smallest NodeId, with the next nodes' parents relinked so the tree still
         // hangs together, and NoNode itself used as a node's id.
         at(g, 0).id = std::numeric_limits<NodeId>::max();
         at(g, 1).parentId = at(g, 0).id;
         at(g, 1).id = std::numeric_limits<NodeId>::min();
         at(g, 2).parentId = at(g, 1).id;
         at(g, 5).id = NoNode;
       }},
      {"extreme values and empty records", [&](Game& g) {
         g.header.whiteElo = INT_MIN;
         at(g, 1).nag = INT_MAX;
         at(g, 2).cbAnnotations = CbAnnotations{};
         at(g, 3).cbAnnotations = CbAnnotations{INT_MAX, INT_MIN, Eval{-1, 3}, {{"", ""}}, {{"z9", "", "?"}}};
         at(g, 4).cbAnnotations = CbAnnotations{{}, {}, Eval{}, {}, {}};
         at(g, 5).tags = {std::numeric_limits<std::int64_t>::min()};
       }},
      {"every header field unset", [](Game& g) { g.header = GameHeader{}; }},
  };
  // Each case starts from a fresh rich_game, so changes never pile up from one case to the next.
  for (const auto& c : cases) {
    Game g = rich_game();
    c.change(g);
    expect_round_trip(g, c.name);
  }
}

TEST(GameEncodingRoundTrip, BlackToMoveStartAndRepairedCounters) {
  // Both starts have Black to move; the second has counter fields that do not form a valid
  // halfmove and fullmove pair.
  for (const char* fen : {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 3 30", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - - -3"}) {
    Tree t{std::string(fen)};
    const NodeId castled = t.line(NoNode, "30... O-O");
    t.line(castled, "31. O-O-O Rf2");
    t.line(castled, "31. Rxa8");
    expect_round_trip(t.game, fen);
  }
}

// Comment and clock as a server-played game carries them on every move.
Game kasparov80(bool clocks) {
  Tree t;
  t.line(NoNode, Kasparov80);
  // Clocks fall by 37 per ply from 5400, so ply 0 holds 5400 and ply 79 holds 2477; emplace()
  // creates the record so clk can be set on it.
  for (std::size_t i = 0; clocks && i < t.game.nodes.size(); ++i) t.game.nodes[i].cbAnnotations.emplace().clk = 5400 - 37 * int(i);
  return t.game;
}

TEST(GameEncodingRoundTrip, AGameAsReadEncodesTheSameWithoutChecks) {
  // Two games: one from a set-up position with castling both ways and nested variations, one
  // ending in an underpromotion to a knight that takes the rook on h1.
  const std::string pgn =
      "[FEN \"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 30\"]\n[SetUp \"1\"]\n\n30. O-O {x} (30. O-O-O+ Kd7 $1 (30... O-O-O) 31. a4) "
      "30... Kf7 31. Ra7+ Ke6 *\n\n1. e4 e5 2. f4 exf4 3. g3 fxg3 4. h4 gxh3 5. Nf3 hxg2 6. Ng5 gxh1=N 7. Nxf7 Kxf7 *\n";
  PgnReader reader(pgn);
  int games = 0;
  while (auto read = reader.next()) {
    // Each item the reader yields is expected to be a ReadGame; std::get throws on anything else.
    const Game& g = std::get<ReadGame>(*read).game;
    ++games;
    EXPECT_EQ(encode_read_game(g), encode_game(g)) << "game " << games;
  }
  EXPECT_EQ(games, 2);
}

TEST(GameEncodingSize, TypicalGameIsMuchSmallerThanItsMovetext) {
  const Game plain = kasparov80(false);
  ASSERT_EQ(plain.nodes.size(), 80u);
  // Plain: flags and move index per ply, the first id, the checksum.
  EXPECT_LE(encode_game(plain).size(), 2 * 80 + 20);
  // The encoding must take under half the length of the movetext the game was read from.
  EXPECT_LT(encode_game(plain).size() * 2, Kasparov80.size());
  // Clocks cost a flags byte and the clock's varint, far less than "{ [%clk 1:30:00] }".
  EXPECT_LE(encode_game(kasparov80(true)).size(), 6 * 80 + 20);
}

// The checksum at the end, as any CRC-32 (IEEE) implementation computes it.
std::string reseal(std::string payload) {
  // Bitwise CRC-32: 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
  // polynomial is xored in only in that case.
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char b : payload) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  crc = ~crc;
  // The four checksum bytes are appended lowest byte first.
  for (int k = 0; k < 4; ++k) payload += char((crc >> (8 * k)) & 0xFF);
  return payload;
}

TEST(GameEncodingDamage, ChecksumCatchesEveryCutAndEveryChangedByte) {
  const std::string bytes = encode_game(rich_game());
  EXPECT_FALSE(decode_game(""));
  // Every strict prefix, the empty one included, must be refused by the checksum.
  for (std::size_t len = 0; len < bytes.size(); ++len) EXPECT_FALSE(decode_game(bytes.substr(0, len))) << len;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    for (unsigned char mask : {0x01, 0x80, 0xFF}) {
      std::string damaged = bytes;
      // The low bit, the high bit and then all bits of each byte are flipped in turn; the checksum
      // alone must catch each change.
      damaged[i] = char(damaged[i] ^ mask);
      EXPECT_FALSE(decode_game(damaged)) << "byte " << i << " ^ " << int(mask);
    }
}

// Damage that a matching checksum lets through must still be read safely:
// refused, or read as some game that then round-trips itself.
TEST(GameEncodingDamage, ParserHoldsBehindAValidChecksum) {
  const std::string bytes = encode_game(rich_game());
  const std::string payload = bytes.substr(0, bytes.size() - 4);
  // Confirms that the last four bytes are exactly the CRC-32 of the rest, so every resealed
  // payload below passes the checksum and tests the parser.
  ASSERT_EQ(reseal(payload), bytes);

  for (std::size_t len = 0; len < payload.size(); ++len)
    EXPECT_FALSE(decode_game(reseal(payload.substr(0, len)))) << len;
  // A trailing zero byte after a whole game is refused, so the parser must use up exactly the
  // payload.
  EXPECT_FALSE(decode_game(reseal(payload + '\0')));
  std::string other_version = payload;
  // Relabelling the unmarked payload as version 2, the version of a marked game, is refused.
  other_version[0] = 2;
  EXPECT_FALSE(decode_game(reseal(other_version)));

  for (std::size_t i = 0; i < payload.size(); ++i)
    for (unsigned char mask : {0x01, 0x02, 0x10, 0x40, 0x80, 0x7F, 0xFF}) {
      std::string damaged = payload;
      damaged[i] = char(damaged[i] ^ mask);
      // A damaged payload may decode as some other game; when it does, that game must survive its
      // own round trip.
      if (const auto game = decode_game(reseal(damaged))) {
        const auto again = decode_game(encode_game(*game));
        EXPECT_TRUE(again && *again == *game) << "byte " << i << " ^ " << int(mask);
      }
    }
}

}  // namespace
}  // namespace qm
