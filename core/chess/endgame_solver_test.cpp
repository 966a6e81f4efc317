/*
 * Checks EndgameSolver on hand-picked positions with known results, and confirms it refuses
 * positions it cannot value. It also verifies, on random positions, that each probed value equals
 * the best value reached through the core's own legal move generator and the probed children. One
 * solver is shared by every test, so tables built by one probe are reused by later ones.
 */
#include "chess/endgame_solver.hpp"

#include <gtest/gtest.h>

#include <random>

#include "chess/movegen.hpp"
#include "chess/uci.hpp"

namespace qm {
namespace {

// A single static solver, so each material's tables are built at most once across all tests.
EndgameSolver& solver() {
  static EndgameSolver s;
  return s;
}

// Records a failure if the FEN does not parse or the probe gives nothing; a failed probe falls
// back to the default draw so the caller's checks still run.
EndgameValue value_of(std::string_view fen) {
  auto pos = Position::from_fen(fen);
  EXPECT_TRUE(pos) << fen;
  auto v = solver().probe(*pos);
  EXPECT_TRUE(v) << fen;
  return v.value_or(EndgameValue{});
}

// A loss with 0 plies means the side to move is already mated, and every draw carries 0 plies.
TEST(EndgameSolver, KnownPositions) {
  struct Case {
    const char* what;
    const char* fen;
    Outcome outcome;
    int plies;  // -1: any distance
  } cases[] = {
      {"KPK, Black to move: White has the opposition", "8/3k4/8/3K4/3P4/8/8/8 b - - 0 1", Outcome::Loss, -1},
      {"KPK, White to move: Black takes the opposition", "8/3k4/8/3K4/3P4/8/8/8 w - - 0 1", Outcome::Draw, 0},
      {"KPK, rook pawn with the king in the corner", "k7/8/1K6/P7/8/8/8/8 w - - 0 1", Outcome::Draw, 0},
      {"KRKB, king in the corner the bishop does not cover", "6k1/5b2/8/8/3K4/8/8/4R3 w - - 0 1", Outcome::Draw, 0},
      {"KNNK, two knights cannot force mate", "8/8/4k3/8/4K3/2NN4/8/8 w - - 0 1", Outcome::Draw, 0},
      {"KBNK", "4k3/8/8/8/8/8/8/1NB1K3 w - - 0 1", Outcome::Win, -1},
      {"KQK", "8/8/8/8/3k4/8/8/1K5Q w - - 0 1", Outcome::Win, -1},
      {"KQK, mate in one", "k7/2Q5/1K6/8/8/8/8/8 w - - 0 1", Outcome::Win, 1},
      {"KQK, stalemate", "k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", Outcome::Draw, 0},
      {"KQK, mated", "kQ6/2K5/8/8/8/8/8/8 b - - 0 1", Outcome::Loss, 0},
      {"KRK, the rook hangs", "8/8/8/8/8/8/1k6/1R5K b - - 0 1", Outcome::Draw, 0},
      {"KQKR, Black to move and lost", "8/8/8/3k4/8/8/2r5/KQ6 b - - 0 1", Outcome::Loss, -1},
  };
  for (const auto& c : cases) {
    auto v = value_of(c.fen);
    EXPECT_EQ(v.outcome, c.outcome) << c.what;
    if (c.plies >= 0) EXPECT_EQ(v.plies, c.plies) << c.what;
  }
}

// Five pieces, or any castling right, make probe return nothing.
TEST(EndgameSolver, RefusesWhatItCannotValue) {
  auto five = Position::from_fen("4k3/8/8/8/8/8/PP6/RK6 w - - 0 1");
  EXPECT_FALSE(solver().probe(*five));
  auto castling = Position::from_fen("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
  EXPECT_FALSE(solver().probe(*castling));
}

// Every value must follow from the children's values by the core's own move
// generator: the best move's value, one ply further. Random positions of
// several materials, in both colours' favour.
TEST(EndgameSolver, ValuesAgreeWithTheirChildren) {
  // A fixed seed keeps the random positions the same on every run.
  std::mt19937 rng(7);
  const std::vector<std::string> materials = {"KPk", "KQkr", "KRkb", "KBNk", "KRkp", "Kkrp", "KNNk"};
  // Reads the board as rank * 8 + file with rank 0 first, and writes ranks from the top down with
  // empty runs as digits, so a rank "....K..." becomes "4K3".
  auto to_fen = [](const std::string& board, char stm) {
    std::string fen;
    for (int r = 7; r >= 0; --r) {
      int empty = 0;
      for (int f = 0; f < 8; ++f) {
        char c = board[r * 8 + f];
        if (c == '.') {
          ++empty;
          continue;
        }
        if (empty) fen += char('0' + empty);
        empty = 0;
        fen += c;
      }
      if (empty) fen += char('0' + empty);
      if (r) fen += '/';
    }
    return fen + ' ' + stm + " - - 0 1";
  };
  for (const auto& material : materials) {
    // Keeps up to 60 usable positions per material, and gives up after 5000 draws so a material
    // that rarely yields one still ends.
    for (int tries = 0, kept = 0; kept < 60 && tries < 5000; ++tries) {
      std::string board(64, '.');
      bool ok = true;
      for (char piece : material) {
        int s = int(rng() % 64);
        // A rejected draw still places its piece; the board is discarded below.
        if (board[s] != '.' || ((piece == 'P' || piece == 'p') && (s < 8 || s >= 56))) ok = false;
        board[s] = piece;
      }
      auto pos = Position::from_fen(to_fen(board, rng() % 2 ? 'w' : 'b'));
      if (!ok || !pos) continue;
      ++kept;
      auto v = solver().probe(*pos);
      ASSERT_TRUE(v);
      MoveList moves;
      generate_legal(*pos, moves);
      // plies -1 marks that no move has been scored yet, so the first move always replaces it.
      EndgameValue best{Outcome::Loss, -1};
      // Ranks wins by fewest plies and losses by most plies, with draws at 0 between them: a win
      // in 3 scores 997, above a win in 5 at 995.
      auto score = [](EndgameValue e) { return e.outcome == Outcome::Win ? 1000 - e.plies : e.outcome == Outcome::Draw ? 0 : -1000 + e.plies; };
      for (Move m : moves) {
        Position child = *pos;
        StateInfo st;
        child.do_move(m, st);
        auto cv = solver().probe(child);
        ASSERT_TRUE(cv);
        // The child's value is from the opponent's side, so it flips and grows one ply: a child
        // lost in 0 (mated) makes this move a win in 1.
        EndgameValue mine = cv->outcome == Outcome::Win    ? EndgameValue{Outcome::Loss, cv->plies + 1}
                            : cv->outcome == Outcome::Loss ? EndgameValue{Outcome::Win, cv->plies + 1}
                                                           : EndgameValue{};
        if (best.plies < 0 || score(mine) > score(best)) best = mine;
      }
      // With no legal moves, a king in check is a loss in 0 and otherwise the position is a
      // stalemate draw.
      if (moves.size == 0) best = pos->in_check() ? EndgameValue{Outcome::Loss, 0} : EndgameValue{};
      EXPECT_EQ(v->outcome, best.outcome) << pos->fen();
      EXPECT_EQ(v->plies, best.plies) << pos->fen();
    }
  }
}

}  // namespace
}  // namespace qm
