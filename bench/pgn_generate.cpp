// pgn_generate GAMES [SEED]: writes a PGN file of random legal games shaped like
// online games (clock on every move, some comments, NAGs and variations) to
// standard output, for the reading and writing benchmarks.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "chess/clock.hpp"
#include "chess/movegen.hpp"
#include "chess/san.hpp"

namespace {

std::mt19937_64 rng;

int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

qm::Move random_move(const qm::Position& pos) {
  qm::MoveList list;
  qm::generate_legal(pos, list);
  return list.size ? list.moves[uniform(0, list.size - 1)] : qm::Move::none();
}

void append_number(std::string& out, const qm::Position& pos, bool force) {
  if (pos.side_to_move() == qm::White) out += std::to_string(pos.fullmove_number()) + ". ";
  else if (force) out += std::to_string(pos.fullmove_number()) + "... ";
}

// A short side line from `pos`, which is left unchanged.
std::string variation(qm::Position pos) {
  std::string out = "(";
  std::vector<qm::StateInfo> st(8);
  int plies = uniform(1, 6);
  for (int i = 0; i < plies; ++i) {
    qm::Move m = random_move(pos);
    if (m.is_none()) break;
    append_number(out, pos, i == 0);
    out += qm::move_to_san(pos, m) + ' ';
    pos.do_move(m, st[i]);
  }
  out.back() = ')';
  return out;
}

std::string game(int index) {
  static const char* names[] = {"Carlsen, Magnus", "Nakamura, Hikaru", "Caruana, Fabiano", "Firouzja, Alireza",
                                "Ding, Liren", "Gukesh, D", "Giri, Anish", "Nepomniachtchi, Ian"};
  static const char* results[] = {"1-0", "0-1", "1/2-1/2"};
  std::string out;
  out += "[Event \"Online Blitz " + std::to_string(index % 97) + "\"]\n";
  out += "[Site \"Internet\"]\n";
  out += "[Date \"2024." + std::to_string(10 + index % 3) + "." + std::to_string(10 + index % 19) + "\"]\n";
  out += "[Round \"" + std::to_string(1 + index % 11) + "\"]\n";
  out += std::string("[White \"") + names[index % 8] + "\"]\n";
  out += std::string("[Black \"") + names[(index / 8 + 1 + index) % 8] + "\"]\n";
  const char* result = results[uniform(0, 2)];
  out += std::string("[Result \"") + result + "\"]\n";
  out += "[WhiteElo \"" + std::to_string(uniform(2200, 2850)) + "\"]\n";
  out += "[BlackElo \"" + std::to_string(uniform(2200, 2850)) + "\"]\n";
  out += "[TimeControl \"180+2\"]\n\n";

  auto pos = qm::Position::start();
  std::vector<qm::StateInfo> st(200);
  int clocks[2] = {180, 180};
  int plies = uniform(40, 120);
  bool after_comment = false;
  for (int ply = 0; ply < plies; ++ply) {
    qm::Move m = random_move(pos);
    if (m.is_none()) break;
    append_number(out, pos, after_comment);
    out += qm::move_to_san(pos, m);
    if (uniform(0, 19) == 0) out += " $" + std::to_string(uniform(1, 6));
    int side = pos.side_to_move();
    clocks[side] = std::max(1, clocks[side] + 2 - uniform(0, 8));
    out += " { [%clk " + *qm::format_clock(clocks[side], true) + "] ";
    if (uniform(0, 9) == 0) out += "An ordinary remark about this move and the plans behind it. ";
    out += "} ";
    after_comment = true;
    if (uniform(0, 14) == 0) {
      out += variation(pos) + ' ';
    }
    pos.do_move(m, st[ply]);
  }
  out += result;
  out += "\n\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pgn_generate GAMES [SEED]\n");
    return 2;
  }
  long games = std::atol(argv[1]);
  rng.seed(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
  for (long i = 0; i < games; ++i) {
    std::string g = game(int(i));
    std::fwrite(g.data(), 1, g.size(), stdout);
  }
}
