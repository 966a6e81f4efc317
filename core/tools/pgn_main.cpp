// quillmate-pgn stats FILE...   one JSON line: games, errors, moves, comments
// quillmate-pgn export FILE     the games re-read and written as normalised PGN
// Broken games are reported on standard error; the exit status is non-zero only
// when a file cannot be read.
#include <cstdio>
#include <fstream>
#include <functional>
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
  Stats& operator+=(const Stats& o) {
    games += o.games, errors += o.errors, moves += o.moves, comments += o.comments;
    return *this;
  }
};

Stats stats_of(const qm::Game& g) {
  Stats s{1, 0, long(g.nodes.size()), g.header.startingComment ? 1 : 0};
  for (const auto& n : g.nodes) s.comments += (n.commentBefore ? 1 : 0) + (n.commentAfter ? 1 : 0);
  return s;
}

void report(const char* file, const qm::BrokenGame& b) {
  std::fprintf(stderr, "%s: game %d, line %d: %s\n", file, b.gameNumber, b.line, b.reason.c_str());
}

// A file is read on every core, each game turned into what `use` takes by `prepare` there; what
// cannot be mapped (a pipe) is read as a stream.
template <class T>
bool read_file(const char* path, const std::function<T(qm::ReadGame&&)>& prepare, const std::function<void(T&&)>& use,
               long& errors) {
  const auto each = [&](qm::PreparedGame<T>&& result) {
    if (auto* broken = std::get_if<qm::BrokenGame>(&result)) {
      report(path, *broken);
      ++errors;
    } else {
      use(std::get<T>(std::move(result)));
    }
  };
  const qm::MappedFile file(path);
  if (file.opened()) {
    qm::read_pgn_parallel<T>(file.text(), std::thread::hardware_concurrency(), prepare,
                             [&](qm::PreparedGame<T>&& r, std::size_t) { each(std::move(r)); });
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "quillmate-pgn: cannot read %s\n", path);
    return false;
  }
  qm::PgnReader reader(in);
  while (auto result = reader.next()) each(qm::prepare_result(std::move(*result), prepare));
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
    Stats total;
    for (int i = 2; i < argc; ++i) {
      ok &= read_file<Stats>(argv[i], [](qm::ReadGame&& read) { return stats_of(read.game); },
                             [&](Stats&& s) { total += s; }, total.errors);
    }
    std::printf("{\"games\":%ld,\"errors\":%ld,\"moves\":%ld,\"comments\":%ld}\n", total.games, total.errors, total.moves,
                total.comments);
  } else if (command == "export" && argc == 3) {
    long errors = 0;
    ok = read_file<std::string>(argv[2], [](qm::ReadGame&& read) { return qm::write_pgn(read.game); },
                                [](std::string&& text) { std::fwrite(text.data(), 1, text.size(), stdout); }, errors);
  } else {
    return usage();
  }
  return ok ? 0 : 1;
}
