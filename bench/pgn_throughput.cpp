// pgn_throughput FILE: reads every game with full move validation, on one thread and then on
// every core, and writes them all back; prints games per second and MB per second for each.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <variant>

#include "io/mapped_file.hpp"
#include "pgn/parallel_reader.hpp"
#include "pgn/writer.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

struct Counts {
  long games = 0, errors = 0, moves = 0;
  void add(const qm::ReadResult& r) {
    if (const auto* g = std::get_if<qm::ReadGame>(&r)) ++games, moves += long(g->game.nodes.size());
    else ++errors;
  }
};

void print_read(const char* how, const Counts& c, double megabytes, double s) {
  std::printf("read, %s: %ld games (%ld broken), %ld moves, %.1f MB in %.2f s: %.0f games/s, %.1f MB/s, %.1f M moves/s\n", how,
              c.games, c.errors, c.moves, megabytes, s, double(c.games) / s, megabytes / s, double(c.moves) / s / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pgn_throughput FILE\n");
    return 2;
  }
  const qm::MappedFile file(argv[1]);
  if (!file.opened()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const double megabytes = double(file.size()) / 1e6;

  // One thread, each game written as it is read: reading and writing are timed apart.
  Counts one;
  double written = 0, read_s = 0, write_s = 0;
  qm::PgnReader reader(file.text());
  for (;;) {
    const auto t0 = Clock::now();
    auto r = reader.next();
    const auto t1 = Clock::now();
    read_s += std::chrono::duration<double>(t1 - t0).count();
    if (!r) break;
    one.add(*r);
    if (const auto* g = std::get_if<qm::ReadGame>(&*r)) written += double(qm::write_pgn(g->game).size());
    write_s += seconds_since(t1);
  }
  print_read("1 thread", one, megabytes, read_s);

  const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
  // As on one thread, each game is counted and dropped where it was read, as the import and
  // quillmate-pgn do with theirs; holding every game until the calling thread takes it costs more than reading.
  Counts all;
  const auto start = Clock::now();
  const std::function<long(qm::ReadGame&&)> moves = [](qm::ReadGame&& g) { return long(g.game.nodes.size()); };
  qm::read_pgn_parallel<long>(file.text(), threads, moves, [&](qm::PreparedGame<long>&& r, std::size_t) {
    if (const long* n = std::get_if<long>(&r)) ++all.games, all.moves += *n;
    else ++all.errors;
  });
  print_read((std::to_string(threads) + " threads").c_str(), all, megabytes, seconds_since(start));

  std::printf("write: %ld games, %.1f MB in %.2f s: %.0f games/s, %.1f MB/s\n", one.games, written / 1e6, write_s,
              double(one.games) / write_s, written / 1e6 / write_s);
}
