/*
 * Replays engine lines of UCI moves on a position given by FEN, producing numbered SAN moves. It
 * also joins several lines into PGN, with the first line as the main line and the others as
 * variations of its first move. lines_to_pgn converts each line through uci_line_to_san and
 * rejects the whole set if any line yields no moves.
 */
#include "chess/engine_lines.hpp"

#include <algorithm>
#include <vector>

#include "chess/san.hpp"
#include "chess/uci.hpp"

namespace qm {

std::vector<LineMove> uci_line_to_san(std::string_view fen, const std::vector<std::string>& uci_moves, int limit) {
  std::vector<LineMove> out;
  auto pos = Position::from_fen(fen);
  if (!pos) return out;
  // One StateInfo per move played, at most `limit` and never negative; the vector is sized once,
  // so no state handed to do_move is moved by a later reallocation.
  std::vector<StateInfo> states(std::min<size_t>(uci_moves.size(), size_t(std::max(limit, 0))));
  // Numbering starts at the FEN's fullmove number and rises after each Black move, so Black to
  // move at 17 numbers 17, 18, 18, ...
  int number = pos->fullmove_number();
  for (size_t i = 0; i < states.size(); ++i) {
    // SAN is taken before do_move, from the position the move is played in.
    auto m = parse_uci(*pos, uci_moves[i]);
    if (!m) break;
    bool white = pos->side_to_move() == White;
    out.push_back({move_to_uci(*m), move_to_san(*pos, *m), number, white});
    pos->do_move(*m, states[i]);
    if (!white) ++number;
  }
  return out;
}

namespace {

// Appends line[first, last) to `out`, with a space before it when `out` already has text. The
// first move is always numbered, as "5." for White or "5..." for Black; later moves are numbered
// only when White plays them.
void write_line(std::string& out, const std::vector<LineMove>& line, size_t first, size_t last) {
  for (size_t i = first; i < last; ++i) {
    const LineMove& m = line[i];
    if (i > first || !out.empty()) out += ' ';
    if (i == first) out += std::to_string(m.moveNumber) + (m.isWhiteMove ? "." : "...");
    else if (m.isWhiteMove) out += std::to_string(m.moveNumber) + '.';
    out += m.san;
  }
}

}  // namespace

std::optional<std::string> lines_to_pgn(std::string_view fen, const std::vector<std::vector<std::string>>& lines) {
  if (lines.empty()) return std::nullopt;
  std::vector<std::vector<LineMove>> converted;
  for (const auto& line : lines) {
    // Each line is converted in full, using its own length as the limit.
    converted.push_back(uci_line_to_san(fen, line, int(line.size())));
    if (converted.back().empty()) return std::nullopt;
  }
  std::string movetext;
  // Only the main line's first move comes before the variations, so they read as alternatives to
  // that move.
  write_line(movetext, converted[0], 0, 1);
  for (size_t i = 1; i < converted.size(); ++i) {
    std::string variation;
    write_line(variation, converted[i], 0, converted[i].size());
    movetext += " (" + variation + ")";
  }
  // The rest of the main line continues after the variations, unnumbered for Black.
  for (size_t i = 1; i < converted[0].size(); ++i) {
    const LineMove& m = converted[0][i];
    movetext += ' ';
    if (m.isWhiteMove) movetext += std::to_string(m.moveNumber) + '.';
    movetext += m.san;
  }
  return "[SetUp \"1\"]\n[FEN \"" + std::string(fen) + "\"]\n\n" + movetext + " *";
}

}  // namespace qm
