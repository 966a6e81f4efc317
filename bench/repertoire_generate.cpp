// repertoire_generate LINES SEED DIR GAMES GAMES_SEED: writes DIR/repertoire.pgn, a White
// repertoire of LINES lines sharing their first moves as real repertoires do (the same for the
// same SEED), DIR/lines.txt, the same lines as move lists for pgn-extract -x, and
// DIR/games-GAMES-GAMES_SEED.pgn, games of "Me, Bench" that follow a line for
// a random number of moves and then go their own way (some leaving by their own move, some by
// the opponent's, some after the line's end).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "chess/movegen.hpp"
#include "chess/san.hpp"

namespace {

std::mt19937_64 rng;
int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

using Line = std::vector<qm::Move>;

// Few choices per position, the first far likelier: lines branch but share their openings.
qm::Move book_move(const qm::Position& pos) {
  qm::MoveList list;
  qm::generate_legal(pos, list);
  if (!list.size) return qm::Move::none();
  const int roll = uniform(0, 99), choice = roll < 70 ? 0 : roll < 90 ? 1 : roll < 97 ? 2 : 3;
  return list.moves[(pos.hash() % 7919 + std::uint64_t(choice) * 13) % std::uint64_t(list.size)];
}

qm::Move random_move(const qm::Position& pos) {
  qm::MoveList list;
  qm::generate_legal(pos, list);
  return list.size ? list.moves[uniform(0, list.size - 1)] : qm::Move::none();
}

// SAN move text from the start, numbered or not.
std::string movetext(const Line& moves, bool numbers) {
  std::string out;
  auto pos = qm::Position::start();
  std::vector<qm::StateInfo> st(moves.size());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (numbers && pos.side_to_move() == qm::White) out += std::to_string(pos.fullmove_number()) + ". ";
    out += qm::move_to_san(pos, moves[i]) + ' ';
    pos.do_move(moves[i], st[i]);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: repertoire_generate LINES SEED DIR GAMES GAMES_SEED\n");
    return 2;
  }
  const long lines = std::atol(argv[1]), games = std::atol(argv[4]);
  rng.seed(std::strtoull(argv[2], nullptr, 10));
  const std::string dir = argv[3];

  std::vector<Line> repertoire;
  std::ofstream rep(dir + "/repertoire.pgn"), list(dir + "/lines.txt");
  for (long i = 0; i < lines; ++i) {
    Line line;
    auto pos = qm::Position::start();
    std::vector<qm::StateInfo> st(40);
    for (int ply = 0, plies = uniform(12, 30); ply < plies; ++ply) {
      const qm::Move m = book_move(pos);
      if (m.is_none()) break;
      line.push_back(m);
      pos.do_move(m, st[std::size_t(ply)]);
    }
    rep << "[Event \"Repertoire line " << i + 1 << "\"]\n[White \"Repertoire\"]\n[Black \"?\"]\n[Result \"*\"]\n\n" << movetext(line, true) << "*\n\n";
    list << movetext(line, false) << "\n";
    repertoire.push_back(std::move(line));
  }

  rng.seed(std::strtoull(argv[5], nullptr, 10));
  std::ofstream out(dir + "/games-" + std::to_string(games) + "-" + argv[5] + ".pgn");
  static const char* const Controls[] = {"5400+30", "900+10", "180+2", "60+0"};
  for (long i = 0; i < games; ++i) {
    const Line& line = repertoire[std::size_t(uniform(0, int(repertoire.size()) - 1))];
    Line moves(line.begin(), line.begin() + uniform(1, int(line.size())));
    auto pos = qm::Position::start();
    std::vector<qm::StateInfo> st(160);
    for (std::size_t k = 0; k < moves.size(); ++k) pos.do_move(moves[k], st[k]);
    for (int ply = int(moves.size()), plies = uniform(40, 120); ply < plies; ++ply) {
      const qm::Move m = random_move(pos);
      if (m.is_none()) break;
      moves.push_back(m);
      pos.do_move(m, st[std::size_t(ply)]);
    }
    const bool mine_white = i % 5 != 4;
    out << "[Event \"Bench Open " << i % 50 << "\"]\n[Site \"Internet\"]\n[Date \"" << 2000 + i % 25 << "." << 10 + i % 3 << "." << 10 + i % 19
        << "\"]\n[Round \"" << i + 1 << "\"]\n[White \"" << (mine_white ? "Me, Bench" : "Rival, Some") << "\"]\n[Black \""
        << (mine_white ? "Rival, Some" : "Me, Bench") << "\"]\n[Result \"*\"]\n[WhiteElo \"" << uniform(1500, 2600) << "\"]\n[BlackElo \""
        << uniform(1500, 2600) << "\"]\n[TimeControl \"" << Controls[i % 4] << "\"]\n\n"
        << movetext(moves, true) << "*\n\n";
  }
}
