// quillmate-pgn stats FILE...   one JSON line: games, errors, moves, comments
// quillmate-pgn export FILE     the games re-read and written as normalised PGN
// Broken games are reported on standard error; the exit status is non-zero only
// when a file cannot be read.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "io/mapped_file.hpp"
#include "pgn/parallel_reader.hpp"
#include "pgn/writer.hpp"

namespace {

struct Stats {
  long games = 0, errors = 0, moves = 0, comments = 0;
};

void report(const char* file, const qm::BrokenGame& b) {
  std::fprintf(stderr, "%s: game %d, line %d: %s\n", file, b.gameNumber, b.line, b.reason.c_str());
}

// A file is read on every core; what cannot be mapped (a pipe) is read as a stream.
template <class OnGame>
bool read_file(const char* path, OnGame&& on_game, long& errors) {
  const auto each = [&](qm::ReadResult&& result) {
    if (auto* broken = std::get_if<qm::BrokenGame>(&result)) {
      report(path, *broken);
      ++errors;
    } else {
      on_game(std::get<qm::ReadGame>(result).game);
    }
  };
  const qm::MappedFile file(path);
  if (file.opened()) {
    qm::read_pgn_parallel(file.text(), std::thread::hardware_concurrency(), [&](qm::ReadResult&& r, std::size_t) { each(std::move(r)); });
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "quillmate-pgn: cannot read %s\n", path);
    return false;
  }
  qm::PgnReader reader(in);
  while (auto result = reader.next()) each(std::move(*result));
  if (in.bad()) {
    std::fprintf(stderr, "quillmate-pgn: read error in %s\n", path);
    return false;
  }
  return true;
}

int usage() {
  std::fprintf(stderr, "usage: quillmate-pgn stats FILE...\n       quillmate-pgn export FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string_view command = argv[1];
  bool ok = true;
  if (command == "stats") {
    Stats s;
    for (int i = 2; i < argc; ++i) {
      ok &= read_file(argv[i], [&](const qm::Game& g) {
        ++s.games;
        s.moves += long(g.nodes.size());
        s.comments += g.header.startingComment ? 1 : 0;
        for (const auto& n : g.nodes) s.comments += (n.commentBefore ? 1 : 0) + (n.commentAfter ? 1 : 0);
      }, s.errors);
    }
    std::printf("{\"games\":%ld,\"errors\":%ld,\"moves\":%ld,\"comments\":%ld}\n", s.games, s.errors, s.moves, s.comments);
  } else if (command == "export" && argc == 3) {
    long errors = 0;
    ok = read_file(argv[2], [](const qm::Game& g) {
      std::string text = qm::write_pgn(g);
      std::fwrite(text.data(), 1, text.size(), stdout);
    }, errors);
  } else {
    return usage();
  }
  return ok ? 0 : 1;
}
