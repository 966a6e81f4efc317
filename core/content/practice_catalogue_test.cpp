/*
 * Checks the real catalogue file as read_practice_catalogue returns it. It covers theme order and
 * attributes, some specific rows, the error messages for broken input, and each position's goal.
 * Goals are judged exactly by the endgame solver where it answers, and otherwise by an external
 * engine at a fixed depth. catalogue() parses the file once for all tests, and entry() finds a
 * position by its id.
 */
#include "content/practice_catalogue.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "chess/endgame_solver.hpp"
#include "content/uci_engine.hpp"

namespace qm {
namespace {

// The engine's depth for positions beyond the solver's four pieces.
constexpr int EngineDepth = 16;
// When this path is not executable, the engine test is skipped rather than failed.
constexpr const char* Stockfish = "/usr/games/stockfish";

const PracticeCatalogue& catalogue() {
  // A function-local static: the file is parsed on the first call. If parsing throws, the
  // exception reaches that test and the next call tries again.
  static const PracticeCatalogue c = [] {
    std::ifstream in(QM_CONTENT_DIR "/practice/catalogue.json");
    std::stringstream text;
    text << in.rdbuf();
    return read_practice_catalogue(text.str());
  }();
  return c;
}

// A linear search; an unknown id throws with the id named, so gtest reports it as a failure of the
// calling test.
const PracticeEntry& entry(std::string_view id) {
  auto& ps = catalogue().positions;
  auto it = std::find_if(ps.begin(), ps.end(), [&](const PracticeEntry& e) { return e.id == id; });
  if (it == ps.end()) throw std::runtime_error("no position " + std::string(id));
  return *it;
}

// The table follows catalogue order, so a theme that is moved, missing or added fails here as well
// as a changed attribute.
TEST(PracticeCatalogue, ThemesInOrderWithTheirLevelsGoalsAndCounts) {
  struct Theme {
    const char *id, *category;
    int level;
    const char* goal;
    int count;
  } expected[] = {
      {"full_game", "game", 1, "play", 1},
      {"kq_k", "mates", 1, "win", 2}, {"kr_k", "mates", 1, "win", 2}, {"k2r_k", "mates", 1, "win", 2},
      {"k2b_k", "mates", 3, "win", 3}, {"kbn_k", "mates", 4, "win", 6}, {"kq_kr", "mates", 5, "win", 6},
      {"kq_kn", "mates", 3, "win", 2}, {"kq_kb", "mates", 3, "win", 2}, {"kr_kb", "mates", 4, "draw", 3},
      {"kr_kn", "mates", 4, "draw", 3},
      {"kp_win", "pawns", 2, "win", 12}, {"kp_draw", "pawns", 2, "draw", 5}, {"kp_rook", "pawns", 2, "draw", 3},
      {"square", "pawns", 2, "win", 4}, {"outside", "pawns", 3, "win", 5}, {"protected", "pawns", 3, "win", 4},
      {"breakthrough", "pawns", 4, "win", 2}, {"zugzwang", "pawns", 3, "win", 3}, {"majority", "pawns", 3, "win", 3},
      {"king_activity", "pawns", 3, "win", 7}, {"kpp_kp", "pawns", 3, "win", 8}, {"spare_tempi", "pawns", 4, "win", 2},
      {"pawn_race", "pawns", 3, "win", 6},
      {"lucena", "rooks", 3, "win", 8}, {"philidor", "rooks", 3, "draw", 6}, {"vancura", "rooks", 5, "draw", 3},
      {"r_vs_p", "rooks", 3, "win", 5}, {"r_behind", "rooks", 4, "win", 5}, {"cutoff", "rooks", 4, "win", 4},
      {"r_2p", "rooks", 4, "win", 3}, {"r_extra", "rooks", 5, "win", 2}, {"r_2v1", "rooks", 4, "win", 9},
      {"r_3v2", "rooks", 4, "draw", 5}, {"r_4v3", "rooks", 4, "draw", 3}, {"r_outside", "rooks", 4, "win", 7},
      {"r_seventh", "rooks", 4, "win", 5}, {"r_active", "rooks", 4, "draw", 6},
      {"wrong_bishop", "minor", 2, "draw", 3}, {"n_vs_p", "minor", 3, "draw", 4}, {"b_vs_n", "minor", 4, "win", 3},
      {"opp_bishops", "minor", 3, "draw", 4}, {"n_extra", "minor", 4, "win", 2}, {"ocb_attack", "minor", 4, "win", 10},
      {"bp_k", "minor", 2, "win", 6}, {"np_k", "minor", 3, "win", 6}, {"n_vs_bad_b", "minor", 4, "win", 1},
      {"r_vs_minor", "minor", 4, "win", 10}, {"same_bishops", "minor", 5, "win", 2},
      {"q_vs_p", "queens", 3, "win", 4}, {"q_vs_p_draw", "queens", 4, "draw", 4}, {"q_extra", "queens", 5, "win", 3},
      {"q_vs_rp", "queens", 4, "draw", 3}, {"q_perpetual", "queens", 3, "draw", 1},
      {"iqp", "middlegame", 3, "play", 2}, {"vs_iqp", "middlegame", 3, "play", 3},
      {"carlsbad", "middlegame", 3, "play", 3}, {"kid", "middlegame", 4, "play", 3},
      {"maroczy", "middlegame", 3, "play", 3}, {"hedgehog", "middlegame", 4, "play", 2},
      {"french_chain", "middlegame", 3, "play", 4}, {"opposite_castling", "middlegame", 4, "play", 3},
      {"stonewall", "middlegame", 3, "play", 3}, {"benoni", "middlegame", 4, "play", 2},
      {"london", "middlegame", 2, "play", 3}, {"hanging", "middlegame", 4, "play", 2},
      {"ruy_closed", "middlegame", 4, "play", 2}, {"caro_advance", "middlegame", 3, "play", 2},
      {"grunfeld_center", "middlegame", 4, "play", 2}, {"catalan", "middlegame", 3, "play", 2},
      {"nimzo_doubled", "middlegame", 4, "play", 2}, {"sveshnikov", "middlegame", 4, "play", 2},
      {"berlin", "middlegame", 4, "play", 3}, {"scheveningen", "middlegame", 4, "play", 3},
      {"meran", "middlegame", 4, "play", 3}, {"leningrad", "middlegame", 3, "play", 3},
      {"pirc_austrian", "middlegame", 3, "play", 3}, {"benko", "middlegame", 4, "play", 3},
      {"colle", "middlegame", 2, "play", 3}, {"kia", "middlegame", 3, "play", 3},
      {"reversed_sicilian", "middlegame", 3, "play", 3},
  };
  const auto& themes = catalogue().themes;
  // ASSERT on the size first, so indexing expected[i] below stays in range.
  ASSERT_EQ(themes.size(), std::size(expected));
  for (std::size_t i = 0; i < themes.size(); ++i) {
    const auto& t = themes[i];
    const auto& e = expected[i];
    EXPECT_EQ(t.id, e.id);
    EXPECT_EQ(t.category, e.category) << e.id;
    EXPECT_EQ(t.level, e.level) << e.id;
    EXPECT_EQ(t.goal, e.goal) << e.id;
    EXPECT_EQ(t.count, e.count) << e.id;
  }
  // Each count is its theme's number of positions, so this total is the sum of the count column.
  EXPECT_EQ(catalogue().positions.size(), 305u);
}

TEST(PracticeCatalogue, TellingRows) {
  // These rows pin the written FEN: ranks from 8 down, runs of empty squares and the fixed "- - 0
  // 1" ending.
  EXPECT_EQ(entry("kq_k-1").fen, "8/8/8/4k3/8/8/8/3QK3 w - - 0 1");
  EXPECT_EQ(entry("kq_k-2").fen, "8/8/8/8/3k4/8/8/1K5Q w - - 0 1");
  const auto& kp = entry("kp_draw-1");
  EXPECT_EQ(kp.fen, "8/4k3/8/4K3/4P3/8/8/8 w - - 0 1");
  // White is to move, yet the user plays Black: the side field overrides the default taken from
  // the FEN.
  EXPECT_EQ(kp.side, 'b');
  const auto& iqp = entry("iqp-1");
  // The move text is kept verbatim. The side is White, the side to move after these 18 plies.
  EXPECT_EQ(iqp.moves, "e4 c6 d4 d5 exd5 cxd5 c4 Nf6 Nc3 e6 Nf3 Be7 cxd5 Nxd5 Bd3 Nc6 O-O O-O");
  EXPECT_EQ(iqp.side, 'w');
  // These themes have goal "win", so a drawing position among them must carry its own goal.
  for (std::string theme : {"square", "kpp_kp", "r_vs_p", "r_2v1"}) {
    auto& ps = catalogue().positions;
    EXPECT_TRUE(std::any_of(ps.begin(), ps.end(), [&](const PracticeEntry& e) { return e.theme == theme && e.goal == "draw"; }))
        << theme << " holds a drawing position";
  }
}

// Each broken catalogue must throw std::runtime_error whose message contains the expected text,
// including the "t-1: " id prefix. The from_fen messages reach this point through that prefix.
TEST(PracticeCatalogue, ReadingRefusesBrokenPositions) {
  struct Case {
    const char *json, *message;
  } cases[] = {
      {R"({"themes":[{"id":"t","category":"mates","level":1,"goal":"win","positions":[{"white":"Ke1 Qz9","black":"Ke8"}]}]})", "t-1: malformed piece token Qz9"},
      {R"({"themes":[{"id":"t","category":"mates","level":1,"goal":"win","positions":[{"white":"Ke1 Qe1","black":"Ke8"}]}]})", "t-1: square used twice: Qe1"},
      {R"({"themes":[{"id":"t","category":"mates","level":1,"goal":"win","positions":[{"white":"Ke1 Pa8","black":"Ke8"}]}]})", "t-1: FEN has a pawn on the first or last rank"},
      {R"({"themes":[{"id":"t","category":"mates","level":1,"goal":"win","positions":[{"white":"Ke1 Qe2","black":"Ke8"}]}]})", "t-1: FEN has the side not to move in check"},
      {R"({"themes":[{"id":"t","category":"mates","level":1,"goal":"win","positions":[{"white":"Qe2","black":"Ke8"}]}]})", "t-1: FEN has no white king"},
      {R"({"themes":[{"id":"t","category":"game","level":1,"goal":"play","positions":[{"moves":"e4 e5 Ke3"}]}]})", "t-1: illegal move Ke3"},
  };
  for (const auto& c : cases) {
    try {
      read_practice_catalogue(c.json);
      // Reached only when reading does not throw.
      ADD_FAILURE() << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

std::string describe(const PracticeEntry& e) { return e.id + " (" + e.fen + ", user " + e.side + ", goal " + e.goal + ")"; }

// Up to four pieces the solver's exact value: a "win" must be won for the
// user, a "draw" neither lost for the user nor won for the opponent.
TEST(PracticeCatalogue, SmallEndingsHoldTheirGoalsExactly) {
  EndgameSolver solver;
  for (const auto& e : catalogue().positions) {
    auto pos = Position::from_fen(e.fen);
    auto v = solver.probe(*pos);
    if (!v) continue;
    // True when the user is the side to move. For kp_draw-1 White is to move and the user plays
    // 'b', so this is false.
    bool user_to_move = (pos->side_to_move() == White) == (e.side == 'w');
    // The solver's outcome is for the side to move; it is flipped to the user's view when the user
    // is not on move.
    Outcome mine = user_to_move ? v->outcome : v->outcome == Outcome::Win ? Outcome::Loss : v->outcome == Outcome::Loss ? Outcome::Win : Outcome::Draw;
    // "play" positions have no exact goal, so they are skipped once probed.
    if (e.goal == "play") continue;
    EXPECT_EQ(mine, e.goal == "win" ? Outcome::Win : Outcome::Draw) << describe(e);
  }
}

// Beyond four pieces the engine at a fixed depth, from the user's side: a
// clear win, a draw within a pawn (a fortress the engine misjudges keeps a
// written note), a middlegame within a pawn and a half.
TEST(PracticeCatalogue, LargerPositionsHoldTheirGoalsByTheEngine) {
  // The engine must be executable by this process; otherwise every remaining check is skipped.
  if (access(Stockfish, X_OK) != 0) GTEST_SKIP() << Stockfish << " is not installed: the engine checks are skipped";
  UciEngine engine(Stockfish);
  for (const auto& e : catalogue().positions) {
    auto pos = Position::from_fen(e.fen);
    // Positions within the solver's piece limit were already checked exactly by the previous test.
    if (popcount(pos->pieces()) <= EndgameSolver::MaxPieces) continue;
    EngineScore s = engine.evaluate(e.fen, EngineDepth);
    bool user_to_move = (pos->side_to_move() == White) == (e.side == 'w');
    int sign = user_to_move ? 1 : -1;
    // A mate becomes ±100000 so it clears or fails the centipawn limits. For example, "mate -3"
    // with the user not on move becomes -100000 * -1 = 100000, a win for the user.
    int cp = s.mate ? (*s.mate > 0 ? 100000 : -100000) : s.cp;
    cp *= sign;
    std::string seen = describe(e) + ": " + (s.mate ? "mate " + std::to_string(*s.mate * sign) : std::to_string(cp) + " cp");
    if (e.goal == "win") {
      EXPECT_GE(cp, 300) << seen;
    } else if (e.goal == "play" || e.note.empty()) {
      // The bound is on the absolute value: a draw must be within 100 cp and a "play" position
      // within 150 cp, on either side.
      EXPECT_LE(std::abs(cp), e.goal == "draw" ? 100 : 150) << seen;
    }
  }
}

}  // namespace
}  // namespace qm
