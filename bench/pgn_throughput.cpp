// pgn_throughput FILE: reads every game with full move validation, then writes
// them all back, and prints games per second and MB per second for each.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <variant>

#include "pgn/reader.hpp"
#include "pgn/writer.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pgn_throughput FILE\n");
    return 2;
  }
  using clock = std::chrono::steady_clock;
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  in.seekg(0, std::ios::end);
  double megabytes = double(in.tellg()) / 1e6;
  in.seekg(0);

  // Streamed like an import: memory stays at one game, and reading and writing are timed apart.
  long games = 0, errors = 0, moves = 0;
  double written = 0, read_s = 0, write_s = 0;
  qm::PgnReader reader(in);
  for (;;) {
    auto t0 = clock::now();
    auto r = reader.next();
    auto t1 = clock::now();
    read_s += std::chrono::duration<double>(t1 - t0).count();
    if (!r) break;
    auto* g = std::get_if<qm::ReadGame>(&*r);
    if (!g) {
      ++errors;
      continue;
    }
    ++games;
    moves += long(g->game.nodes.size());
    written += double(qm::write_pgn(g->game).size());
    write_s += std::chrono::duration<double>(clock::now() - t1).count();
  }

  std::printf("read:  %ld games (%ld broken), %ld moves, %.1f MB in %.2f s: %.0f games/s, %.1f MB/s, %.1f M moves/s\n", games,
              errors, moves, megabytes, read_s, double(games) / read_s, megabytes / read_s, double(moves) / read_s / 1e6);
  std::printf("write: %ld games, %.1f MB in %.2f s: %.0f games/s, %.1f MB/s\n", games, written / 1e6, write_s,
              double(games) / write_s, written / 1e6 / write_s);
}
