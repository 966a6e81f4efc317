#pragma once
// Engine lines (UCI move lists) turned into SAN and into PGN for pasting.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct LineMove {
  std::string uci;
  std::string san;
  int moveNumber;
  bool isWhiteMove;
};

// Plays at most `limit` moves, stopping at the first illegal one; empty for an invalid FEN.
std::vector<LineMove> uci_line_to_san(std::string_view fen, const std::vector<std::string>& uci_moves, int limit = 20);

// The first line with every other line as a variation of its first move; none
// when there are no lines or any line converts to nothing.
std::optional<std::string> lines_to_pgn(std::string_view fen, const std::vector<std::vector<std::string>>& lines);

}  // namespace qm
