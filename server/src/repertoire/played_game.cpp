/*
 * Turns selected game rows into PlayedGame values, decides which colour is the user's, and replays
 * a main line to describe one move. main_line_move rebuilds positions from the game's starting
 * FEN, or the standard start, by applying each step's stored index into the legal move list.
 */
#include "repertoire/played_game.hpp"

#include "chess/fen_text.hpp"
#include "chess/position.hpp"
#include "players/name_rule.hpp"
#include "chess/movegen.hpp"
#include "chess/san.hpp"
#include "chess/uci.hpp"

namespace qm::repertoire {

// The order must match the column indexes read in played_game().
const char* const PlayedColumns = "id, white, black, result, game_type, time_control, event, starting_fen, white_elo, black_elo, tree";

PlayedGame played_game(const db::Result& r, int i) {
  return {r.int64(i, 0),     r.opt_text(i, 1),  r.opt_text(i, 2),  r.opt_text(i, 3), r.opt_text(i, 4), r.opt_text(i, 5), r.opt_text(i, 6),
          r.opt_text(i, 7), r.opt_int64(i, 8), r.opt_int64(i, 9), r.bytes(i, 10)};
}

Side user_side(const PlayedGame& g, const std::string& player, bool rep_white, bool rep_black, const TaskPrefs& prefs, bool names_only) {
  const auto is = [&](const std::optional<std::string>& name) {
    if (!name) return false;
    // A given `player` is compared with the folded name; otherwise the user's names from the
    // preferences decide.
    return player.empty() ? is_users_name(prefs, *name) : players::fold_name_text(*name) == player;
  };
  // Names decide when names_only is set, a player is given, or the repertoire covers both colours.
  if (names_only || !player.empty() || (rep_white && rep_black)) {
    const bool white = is(g.white), black = is(g.black);
    if (white == black) return Side::None;  // neither, or a game against oneself
    return white ? Side::White : Side::Black;
  }
  // A repertoire covering a single colour assigns that colour without looking at names.
  return rep_white ? Side::White : rep_black ? Side::Black : Side::None;
}

std::optional<ShownMove> main_line_move(const PlayedGame& g, const std::vector<PositionStep>& main, int ply, const Deviation* d) {
  // The last step is the game's end and has no move. With 5 steps (4 moves), ply 4 is valid and
  // ply 5 yields nothing.
  if (ply < 1 || std::size_t(ply) >= main.size()) return std::nullopt;
  auto start = Position::from_fen(g.startingFen.value_or(std::string(Position::StartFen)));
  if (!start) return std::nullopt;
  Position pos = *start;
  // One StateInfo per replayed move, held in the vector until the function returns.
  std::vector<StateInfo> st(static_cast<std::size_t>(ply));
  MoveList legal;
  for (int i = 0; i < ply - 1; ++i) {
    generate_legal(pos, legal);
    // A stored index outside the legal moves yields nothing rather than a wrong move.
    if (main[std::size_t(i)].move >= legal.size) return std::nullopt;
    pos.do_move(legal.moves[main[std::size_t(i)].move], st[std::size_t(i)]);
  }
  generate_legal(pos, legal);
  const std::uint8_t index = main[std::size_t(ply - 1)].move;
  if (index >= legal.size) return std::nullopt;
  ShownMove out{pos.fullmove_number(), pos.side_to_move() == White, move_to_san(pos, legal.moves[index]), move_to_uci(legal.moves[index]),
                position_key(pos.fen()), ""};
  if (d && d->expected)
    for (std::uint8_t m : d->expected->moves)
      if (m < legal.size) out.expectedSan.push_back(move_to_san(pos, legal.moves[m]));
  pos.do_move(legal.moves[index], st[std::size_t(ply - 1)]);
  out.fenAfter = position_key(pos.fen());
  return out;
}

}  // namespace qm::repertoire
