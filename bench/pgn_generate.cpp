// pgn_generate GAMES [SEED]: writes a PGN file of random legal games shaped like
// online games (clock on every move, some comments, NAGs and variations) to
// standard output, for the reading and writing benchmarks.
#include <cstdint>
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

// One of 200,000 players, drawn so that a few play most of the games, written as files spell
// them: mostly "Surname, Given", sometimes "Given Surname" or "Surname, G.". Drawn from the index
// alone, so the games' moves stay those of the seed.
std::string player(std::uint64_t draw) {
  static const char* heads[] = {"Al", "Bé", "Car", "Dö", "Er", "Fal", "Gar", "Hü", "Iv", "Jó",
                                "Kar", "Lø", "Mar", "Nú", "Or", "Pé", "Ros", "Sän", "Tor", "Vel"};
  static const char* tails[] = {"sen", "ova", "ić", "ez", "berg", "ski", "ani", "ens", "ard", "mann",
                                "ien", "ço", "uy", "ström", "ez-Ruiz", "ovich", "elli", "ado", "ar", "ek"};
  static const char* starts[] = {"Jo", "Ma", "Lu", "An", "Pe", "Ka", "Ra", "Ni", "So", "Te", "Vi", "Da", "Él",
                                 "Ig", "Mi", "Ol", "Ha", "Fr", "Ya", "Ze", "Ca", "Be", "Ro", "Si", "Ár"};
  static const char* ends[] = {"sé", "ria", "is", "na", "ter", "rl", "fael", "na", "fia", "o", "ctor", "vid", "ise", "or", "kel",
                               "ga", "ns", "anz", "ko", "nep"};
  // Skewed: the cube of a uniform draw crowds the low numbers.
  const double u = double(draw % 1000003) / 1000003.0;
  const std::uint64_t p = std::uint64_t(200000 * u * u * u);
  const std::string surname = std::string(heads[p % 20]) + tails[p / 20 % 20];
  const std::uint64_t q = p / 400 * 2654435761u % 500;  // spreads the given names over the surnames
  const std::string given = std::string(starts[q % 25]) + ends[q / 25];
  switch (draw / 1000003 % 10) {
    case 0: return given + " " + surname;
    case 1: return surname + ", " + given.substr(0, static_cast<unsigned char>(given[0]) >= 0xC0 ? 2 : 1) + ".";  // a whole letter
    default: return surname + ", " + given;
  }
}

std::uint64_t mixed(std::uint64_t x) {
  x ^= x >> 33, x *= 0xff51afd7ed558ccdULL, x ^= x >> 33, x *= 0xc4ceb9fe1a85ec53ULL;
  return x ^ (x >> 33);
}

std::string game(int index) {
  static const char* results[] = {"1-0", "0-1", "1/2-1/2"};
  std::string out;
  out += "[Event \"Online Blitz " + std::to_string(index % 97) + "\"]\n";
  out += "[Site \"Internet\"]\n";
  out += "[Date \"2024." + std::to_string(10 + index % 3) + "." + std::to_string(10 + index % 19) + "\"]\n";
  out += "[Round \"" + std::to_string(1 + index % 11) + "\"]\n";
  out += "[White \"" + player(mixed(2 * std::uint64_t(index))) + "\"]\n";
  out += "[Black \"" + player(mixed(2 * std::uint64_t(index) + 1)) + "\"]\n";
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
