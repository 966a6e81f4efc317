// SAN moves parsed and played per second, the inner loop of every PGN import.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "chess/movegen.hpp"
#include "chess/san.hpp"

namespace {

// Random legal games: long, with many pieces in play and many captures and promotions.
std::vector<std::vector<std::string>> make_games(int count) {
  // The seed is fixed, so every run parses the same 2000 games.
  std::mt19937_64 rng(42);
  std::vector<std::vector<std::string>> games;
  for (int g = 0; g < count; ++g) {
    auto pos = qm::Position::start();
    std::vector<std::string> sans;
    std::vector<qm::StateInfo> states(160);
    // A game has at most 160 plies, each with its own StateInfo slot, and ends early when no legal
    // move is left (mate or stalemate).
    for (int ply = 0; ply < 160; ++ply) {
      qm::MoveList list;
      qm::generate_legal(pos, list);
      if (!list.size) break;
      qm::Move m = list.moves[rng() % list.size];
      sans.push_back(qm::move_to_san(pos, m));
      pos.do_move(m, states[ply]);
    }
    games.push_back(std::move(sans));
  }
  return games;
}

void BM_SanParseAndPlay(benchmark::State& state) {
  // Being static, the games are built on the first call, before the timed loop, and later runs
  // share them.
  static const auto games = make_games(2000);
  // Holds one slot per ply and is reused by each game; 160 matches the generator's cap.
  std::vector<qm::StateInfo> states(160);
  int64_t moves = 0;
  for (auto _ : state) {
    for (const auto& game : games) {
      auto pos = qm::Position::start();
      for (size_t i = 0; i < game.size(); ++i) {
        auto m = qm::parse_san(pos, game[i]);
        if (!m) state.SkipWithError("unreadable move");
        pos.do_move(*m, states[i]);
      }
      moves += int64_t(game.size());
    }
  }
  state.SetItemsProcessed(moves);
}

void BM_SanWrite(benchmark::State& state) {
  // Uses the same middlegame position as the perft benchmark, which has many legal moves.
  auto pos = *qm::Position::from_fen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
  qm::MoveList list;
  qm::generate_legal(pos, list);
  int64_t moves = 0;
  for (auto _ : state) {
    // DoNotOptimize keeps each SAN string from being dropped as unused.
    for (qm::Move m : list) benchmark::DoNotOptimize(qm::move_to_san(pos, m));
    moves += list.size;
  }
  state.SetItemsProcessed(moves);
}

}  // namespace

BENCHMARK(BM_SanParseAndPlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SanWrite);
