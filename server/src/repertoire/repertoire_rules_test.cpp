/*
 * Tests the repertoire rules. walk_game is checked both against a slow walk over the parsed games'
 * own FEN keys and against hand-counted results. Further tests cover the moves a deviation
 * carries, how stored task preferences are cleaned into range, and how a time class is chosen from
 * speed, clock and event.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "chess/fen_text.hpp"
#include "game/encoding.hpp"
#include "pgn/reader.hpp"
#include "repertoire/game_walk.hpp"
#include "repertoire/task_prefs.hpp"
#include "repertoire/time_class.hpp"

namespace qm::repertoire {
namespace {

// Used as the start whenever a game has no FEN header, both by the slow repertoire and by the slow
// walk.
const std::string StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// A king-and-pawn set-up position, so the tests cover games that do not start from the initial
// position.
const std::string SetUpFen = "8/8/4k3/8/8/4K3/4P3/8 w - - 0 1";

// Parses one PGN game and records a failure together with the PGN text that caused it.
Game read(const std::string& pgn) {
  auto read = read_pgn_game(pgn);
  EXPECT_TRUE(read) << pgn;
  return read->game;
}

// Gives every step of the encoded game, side lines included, in the form add_game takes.
std::vector<PositionStep> steps_of(const Game& g) {
  std::vector<PositionStep> steps;
  EXPECT_TRUE(game_positions(encode_game(g), steps));
  return steps;
}

// As far as a walk against `rep` reads it.
std::vector<PositionStep> main_of(const Game& g, const RepertoirePositions& rep) {
  std::vector<PositionStep> main;
  EXPECT_TRUE(walked_steps(encode_game(g), {&rep}, main));
  return main;
}

// The slow way round, from the trees' own position keys: which positions the repertoire has and
// which of them have moves.
struct BruteRepertoire {
  // positions holds every FEN key any node reaches; withMoves holds the keys some node moves from,
  // so a position that is in positions but not in withMoves ends a line.
  std::set<std::string> positions, withMoves;
  void add(const Game& g) {
    const std::string start = position_key(g.header.startingFen.value_or(StartFen));
    // Maps each node id to the key after its move. NoNode maps to the start, so a first move's
    // parent resolves to the starting position.
    std::map<NodeId, std::string> key{{NoNode, start}};
    positions.insert(start);
    for (const MoveNode& n : g.nodes) {
      key[n.id] = n.fen;
      positions.insert(n.fen);
      // The position before this node has a move in the repertoire, whether the node is on the
      // main line or a side line.
      withMoves.insert(key[n.parentId]);
    }
  }
};

// The slow walk's result: whether the start is inside, whether it stopped at a line's end, plies
// followed, the ply where it left (0 for none), and the full-move number of the last position
// reached inside.
struct BruteWalk {
  bool startsInside = false, lineEnd = false;
  int followed = 0, leftPly = 0, lastNumber = 0;
};

// Walks only the main line. numbers holds each position's full-move number: after 1. d4 it is 1,
// and after 1... Nf6 it is 2.
BruteWalk brute_walk(const Game& g, const BruteRepertoire& rep) {
  std::vector<std::string> keys{position_key(g.header.startingFen.value_or(StartFen))};
  std::vector<int> numbers{g.header.startingFen ? std::stoi(std::string(fen_fields(*g.header.startingFen)[5])) : 1};
  for (const MoveNode& n : g.nodes)
    if (n.isMainLine) keys.push_back(n.fen), numbers.push_back(n.isWhiteMove ? n.moveNumber : n.moveNumber + 1);
  BruteWalk w;
  // A start outside the repertoire counts nothing at all.
  if (!rep.positions.count(keys[0])) return w;
  w.startsInside = true;
  // Example with 1. d4 d5 2. c4: the start has moves and d4 is known, so followed becomes 1; after
  // d4 the repertoire has moves, but d5 is unknown, so leftPly is 2.
  for (std::size_t i = 0;; ++i) {
    w.lastNumber = numbers[i];
    // The game ran out while still inside, so this is neither a line's end nor a deviation.
    if (i + 1 == keys.size()) return w;
    if (!rep.withMoves.count(keys[i])) {
      w.lineEnd = true;
      return w;
    }
    if (!rep.positions.count(keys[i + 1])) {
      w.leftPly = int(i) + 1;
      return w;
    }
    ++w.followed;
  }
}

// Each case must agree with both the slow walk and the hand counts. Side lines and a set-up game
// are part of the repertoire.
TEST(GameWalk, AgreesWithAWalkOfTheTrees) {
  const std::vector<std::string> repertoire = {
      "1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. Qc2 (4. e3) *",
      "1. c4 e6 2. d4 Nf6 3. Nf3 d5 *",
      "1. e4 e5 2. Nf3 *",
      "1. e4 c5 (1... e6 2. d4) 2. Nf3 *",
      "[FEN \"" + SetUpFen + "\"]\n\n1. Kd3 Kd5 2. e4+ *",
  };
  RepertoirePositions rep;
  BruteRepertoire brute;
  for (std::size_t i = 0; i < repertoire.size(); ++i) {
    const Game g = read(repertoire[i]);
    rep.add_game(std::int64_t(i + 1), steps_of(g));
    brute.add(g);
  }
  struct Case {
    const char* name;
    std::string pgn;
    int followed, leftPly;
    bool byWhite, lineEnd;
    std::vector<int> reaches;  // the move depths it reaches within, of 1..4
  };
  // In "the user's side leaves", 2. Nf3 after 1. d4 Nf6 is reached in no repertoire game, so white
  // leaves at ply 3 after 2 plies followed. In "transposes in", the position after 2... Nf6 equals
  // the first game's position after 2... e6.
  const std::vector<Case> cases = {
      {"follows to a line's end and plays on", "1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. Qc2 O-O *", 7, 0, false, true, {1, 2, 3, 4}},
      {"transposes in", "1. c4 e6 2. d4 Nf6 3. Nc3 Bb4 4. e3 *", 7, 0, false, false, {1, 2, 3}},
      {"the user's side leaves", "1. d4 Nf6 2. Nf3 e6 *", 2, 3, true, false, {1}},
      {"the other side leaves", "1. d4 d5 2. c4 *", 1, 2, false, false, {}},
      {"leaves after a line's end", "1. e4 e5 2. Nf3 Nc6 3. Bb5 *", 3, 0, false, true, {1, 2, 3, 4}},
      {"a side line of the repertoire", "1. e4 e6 2. d4 d5 *", 3, 0, false, true, {1, 2, 3, 4}},
      {"ends early inside", "1. d4 Nf6 *", 2, 0, false, false, {1}},
      {"no moves", "[Event \"x\"]\n\n*", 0, 0, false, false, {}},
      {"the set-up line", "[FEN \"" + SetUpFen + "\"]\n\n1. Kd3 Kd5 2. Ke3 *", 2, 3, true, false, {1}},
      {"a set-up position outside", "[FEN \"8/8/4k3/8/8/3K4/4P3/8 w - - 0 1\"]\n\n1. Kd3 *", 0, 0, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Game g = read(c.pgn);
    // The walk reads only what walked_steps extracts against this repertoire.
    const Walk w = walk_game(main_of(g, rep), rep);
    const BruteWalk b = brute_walk(g, brute);
    EXPECT_EQ(w.startsInside, b.startsInside);
    EXPECT_EQ(w.followedPlies, b.followed);
    EXPECT_EQ(w.followedPlies, c.followed);
    EXPECT_EQ(w.lineEnd, b.lineEnd);
    EXPECT_EQ(w.lineEnd, c.lineEnd);
    // A ply of 0 stands for no deviation on both sides of the comparison.
    EXPECT_EQ(w.left ? w.left->ply : 0, b.leftPly);
    EXPECT_EQ(w.left ? w.left->ply : 0, c.leftPly);
    if (w.left) EXPECT_EQ(w.left->byWhite, c.byWhite);
    EXPECT_EQ(w.insideNumber, b.lastNumber);
    for (int n = 1; n <= 4; ++n)
      EXPECT_EQ(w.reaches(n), std::count(c.reaches.begin(), c.reaches.end(), n) > 0) << "within " << n;
  }
}

// The repertoire has 2. c4 and 2. Nf3 after 1. d4 Nf6, so leaving with 2. Bg5 must carry both
// moves, the covering game 7, and move 2 with white to move.
TEST(GameWalk, ADeviationCarriesTheRepertoiresMovesThere) {
  RepertoirePositions rep;
  rep.add_game(7, steps_of(read("1. d4 Nf6 2. c4 (2. Nf3) e6 *")));
  const Walk w = walk_game(main_of(read("1. d4 Nf6 2. Bg5 *"), rep), rep);
  ASSERT_TRUE(w.left);
  EXPECT_EQ(w.left->expected->moves.size(), 2u);
  EXPECT_EQ(w.left->expected->game, 7);
  EXPECT_EQ(w.left->at.moveNumber, 2);
  EXPECT_TRUE(w.left->at.whiteToMove);
}

// A depth of 0 is below 1, so the default 10 stays. Elo 5000 clamps to 4000 and max move 75 clamps
// to 60. An empty type list means all types, and unknown type names are dropped. Names are folded,
// while empty strings and non-strings are skipped.
TEST(TaskPrefs, CleansStoredValuesToTheirRanges) {
  const auto p = task_prefs(http::Json::parse(R"({"repMoveDepth": 0, "repTaskMinElo": 5000, "repTaskDeviationMaxMove": 75,
    "repTaskGameTypes": [], "repTaskDeviationGameTypes": ["hyper", "blitz", "classical"], "myPlayerNames": ["  Carlsen,  Magnus ", "", 3],
    "lichessUsernames": ["DrNykterstein"]})"));
  EXPECT_EQ(p.moveDepth, 10);
  EXPECT_EQ(p.minElo, 4000);
  EXPECT_EQ(p.deviationMaxMove, 60);
  EXPECT_EQ(p.reviewTypes, (std::array<bool, 5>{true, true, true, true, true}));
  EXPECT_EQ(p.deviationTypes, (std::array<bool, 5>{true, false, true, false, false}));
  EXPECT_TRUE(is_users_name(p, "carlsen, magnus"));
  EXPECT_TRUE(is_users_name(p, "drnykterstein"));
  EXPECT_FALSE(is_users_name(p, "Anand"));
  // 2.7 floors to 2. Depth 99 caps at 50, and a type list with only unknown names falls back to
  // all types.
  EXPECT_EQ(task_prefs(http::Json::parse(R"({"repTaskDeviationMaxMove": 2.7, "repMoveDepth": 99, "repTaskGameTypes": ["nope"]})")).deviationMaxMove, 2);
  EXPECT_EQ(task_prefs(http::Json::parse(R"({"repMoveDepth": 99})")).moveDepth, 50);
}

// A speed tag wins over the clock, and the clock wins over the event. A clock of "-" falls through
// to the event, and when nothing is recognised the result is Unknown.
TEST(TimeClass, FromTheSpeedThenTheClockThenTheEvent) {
  struct Case {
    std::optional<std::string_view> type, clock, event;
    TimeClass want;
  };
  const Case cases[] = {
      {"bullet", "5400+30", std::nullopt, TimeClass::Bullet},
      {std::nullopt, "60+0", "Rated Classical game", TimeClass::Bullet},
      {std::nullopt, "300+2", std::nullopt, TimeClass::Blitz},
      {std::nullopt, "900+10", std::nullopt, TimeClass::Rapid},
      {std::nullopt, "40/5400+30:1800+30", std::nullopt, TimeClass::Classical},
      {std::nullopt, "-", "Rated Blitz game", TimeClass::Blitz},
      {std::nullopt, std::nullopt, "World Rapid Championship", TimeClass::Rapid},
      {std::nullopt, std::nullopt, "Tata Steel", TimeClass::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(time_class(c.type, c.clock, c.event), c.want) << c.clock.value_or("") << c.event.value_or("");
}

}  // namespace
}  // namespace qm::repertoire
