// Any bytes: the reader must not crash or hang, reading on two threads must
// give what one reader gives, and every game it reads must survive a write
// and a second read unchanged (writing is a fixed point).
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>
#include <vector>

#include "pgn/parallel_reader.hpp"
#include "pgn/reader.hpp"
#include "pgn/writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<qm::ReadResult> results = qm::read_pgn_text(text);

  // Small pieces, so that cuts land inside games.
  std::vector<qm::ReadResult> parallel;
  qm::read_pgn_parallel(text, 2, [&](qm::ReadResult&& r, std::size_t) { parallel.push_back(std::move(r)); }, 1 + size % 251);
  if (parallel != results) std::abort();

  for (const auto& result : results) {
    const auto* read = std::get_if<qm::ReadGame>(&result);
    if (!read) continue;
    std::string once = qm::write_pgn(read->game);
    auto again = qm::read_pgn_game(once);
    if (!again) std::abort();
    if (qm::write_pgn(again->game) != once) std::abort();
  }
  return 0;
}
