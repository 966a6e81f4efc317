#include "repertoire/played_game.hpp"

#include "chess/fen_text.hpp"
#include "chess/position.hpp"
#include "game/encoding.hpp"
#include "players/name_rule.hpp"
#include "positions/move_names.hpp"

namespace qm::repertoire {

const char* const PlayedColumns = "id, white, black, result, game_type, time_control, event, white_elo, black_elo, tree";

PlayedGame played_game(const db::Result& r, int i) {
  return {r.int64(i, 0), r.opt_text(i, 1), r.opt_text(i, 2), r.opt_text(i, 3), r.opt_text(i, 4), r.opt_text(i, 5), r.opt_text(i, 6),
          r.opt_int64(i, 7), r.opt_int64(i, 8), r.bytes(i, 9)};
}

Side user_side(const PlayedGame& g, const std::string& player, bool rep_white, bool rep_black, const TaskPrefs& prefs, bool names_only) {
  const auto is = [&](const std::optional<std::string>& name) {
    if (!name) return false;
    return player.empty() ? is_users_name(prefs, *name) : players::fold_name_text(*name) == player;
  };
  if (names_only || !player.empty() || (rep_white && rep_black)) {
    const bool white = is(g.white), black = is(g.black);
    if (white == black) return Side::None;  // neither, or a game against oneself
    return white ? Side::White : Side::Black;
  }
  return rep_white ? Side::White : rep_black ? Side::Black : Side::None;
}

std::optional<ShownMove> main_line_move(const std::string& tree, int ply) {
  const auto game = decode_game(tree);
  if (!game || ply < 1) return std::nullopt;
  std::string before = position_key(game->header.startingFen.value_or("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
  int seen = 0;
  for (const MoveNode& n : game->nodes) {
    if (!n.isMainLine) continue;
    if (++seen == ply) return ShownMove{n.moveNumber, n.isWhiteMove, n.moveSan, n.moveUci, before, n.fen};
    before = n.fen;
  }
  return std::nullopt;
}

std::vector<std::string> expected_san(const ShownMove& at, const Deviation& d) {
  std::vector<std::string> out;
  const auto pos = Position::from_fen(full_fen(at.fenBefore));
  if (!pos || !d.expected) return out;
  const positions::MoveNames names(*pos);
  for (std::uint8_t m : d.expected->moves)
    if (auto san = names.san(m)) out.push_back(*san);
  return out;
}

}  // namespace qm::repertoire
