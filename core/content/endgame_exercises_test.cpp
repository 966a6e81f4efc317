// The endgame exercises: each stored move of the solver's side is the only
// move keeping the result its Result tag promises.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "chess/endgame_solver.hpp"
#include "chess/movegen.hpp"
#include "chess/san.hpp"
#include "pgn/reader.hpp"

namespace qm {
namespace {

// The solver answers for the side to move in the child position, so swapping Win and Loss gives
// the result for the side that played m. value() throws when the solver has no answer, which fails
// the test.
Outcome outcome_after(EndgameSolver& solver, const Position& pos, Move m) {
  Position child = pos;
  StateInfo st;
  child.do_move(m, st);
  Outcome theirs = solver.probe(child).value().outcome;
  return theirs == Outcome::Win ? Outcome::Loss : theirs == Outcome::Loss ? Outcome::Win : Outcome::Draw;
}

TEST(EndgameExercises, EachSolutionMoveIsTheOnlyOneKeepingTheResult) {
  std::ifstream in(QM_CONTENT_DIR "/exercises/endgames.pgn");
  std::stringstream text;
  text << in.rdbuf();
  auto games = read_pgn_text(text.str());
  ASSERT_GE(games.size(), 40u);
  EndgameSolver solver;
  for (const auto& result : games) {
    ASSERT_TRUE(std::holds_alternative<ReadGame>(result));
    const Game& game = std::get<ReadGame>(result).game;
    std::string name = "exercise " + game.header.round.value_or("?");
    ASSERT_TRUE(game.header.startingFen) << name;
    auto pos = Position::from_fen(*game.header.startingFen);
    ASSERT_TRUE(pos) << name;
    Color user = pos->side_to_move();
    std::string res = game.header.result.value_or("*");
    // Any Result tag other than a draw counts as a win for the side to move. The next check holds
    // that a decisive tag names that side, while "*" or a missing tag passes.
    Outcome wanted = res == "1/2-1/2" ? Outcome::Draw : Outcome::Win;
    EXPECT_EQ(res == "1-0" ? White : res == "0-1" ? Black : user, user) << name << ": the result is the side to move's";
    ASSERT_EQ(solver.probe(*pos).value().outcome, wanted) << name;
    std::vector<std::string> line;
    for (const auto& node : game.nodes)
      if (node.isMainLine) line.push_back(node.moveSan);
    ASSERT_FALSE(line.empty()) << name;
    // Sized before the loop, so the vector never reallocates under the states already handed to
    // do_move.
    std::vector<StateInfo> states(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
      auto played = parse_san(*pos, line[i]);
      ASSERT_TRUE(played) << name << ": " << line[i];
      // Only the user's moves are tested; the opponent's stored replies are simply played.
      if (pos->side_to_move() == user) {
        MoveList moves;
        generate_legal(*pos, moves);
        for (Move m : moves) {
          // Every legal move is probed. The stored move must keep the wanted result and every
          // other legal move must lose it, so a second winning move is reported too.
          bool keeps = outcome_after(solver, *pos, m) == wanted;
          EXPECT_EQ(keeps, m == *played) << name << ": " << move_to_san(*pos, m) << (keeps ? " also keeps" : " is stored but loses") << " the result";
        }
      }
      pos->do_move(*played, states[i]);
    }
  }
}

}  // namespace
}  // namespace qm
