// Any bytes: the reader must not crash or hang, and every game it reads must
// survive a write and a second read unchanged (writing is a fixed point).
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "pgn/reader.hpp"
#include "pgn/writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& result : qm::read_pgn_text(text)) {
    const auto* read = std::get_if<qm::ReadGame>(&result);
    if (!read) continue;
    std::string once = qm::write_pgn(read->game);
    auto again = qm::read_pgn_game(once);
    if (!again) std::abort();
    if (qm::write_pgn(again->game) != once) std::abort();
  }
  return 0;
}
