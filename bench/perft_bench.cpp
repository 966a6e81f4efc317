// Perft nodes per second, shown as items_per_second.
#include <benchmark/benchmark.h>

#include "chess/perft.hpp"

namespace {

// Parses the FEN once, outside the timed loop, so only perft itself is measured.
void run_perft(benchmark::State& state, const char* fen, int depth) {
  auto pos = *qm::Position::from_fen(fen);
  std::uint64_t nodes = 0;
  // Nodes add up over all timed iterations, so the reported items per second is perft nodes per
  // second for the whole run.
  for (auto _ : state) nodes += qm::perft(pos, depth);
  state.SetItemsProcessed(int64_t(nodes));
}

void BM_PerftStart(benchmark::State& s) { run_perft(s, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6); }
void BM_PerftMiddlegame(benchmark::State& s) {
  run_perft(s, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5);
}

}  // namespace

// MinTime(2) keeps each benchmark repeating for at least two seconds.
BENCHMARK(BM_PerftStart)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PerftMiddlegame)->Unit(benchmark::kMillisecond)->MinTime(2);
