/*
 * Builds a single-line game by parsing a repaired FEN and playing each UCI move in turn. Each node
 * records SAN, move number and side from the position before its move, and the position key after
 * it. Node ids run 1, 2, 3, each node's parent is the one before, and any move that does not parse
 * stops the build with nothing.
 */
#include "games/position_game.hpp"

#include <deque>

#include "chess/fen_text.hpp"
#include "chess/position.hpp"
#include "chess/san.hpp"
#include "chess/uci.hpp"

namespace qm::games {

std::optional<Game> game_from_position(std::string_view fen, const std::vector<std::string>& uci_moves, GameHeader header) {
  const std::string start = repair_fen(fen);
  auto pos = Position::from_fen(start);
  if (!pos) return std::nullopt;
  Game game;
  game.header = std::move(header);
  const bool standard = position_key(start) == position_key(Position::StartFen);
  game.header.startingFen = standard ? std::nullopt : std::optional(pos->fen());
  // A deque keeps earlier StateInfo entries at fixed addresses as new ones are added, since
  // do_move is given a reference to each.
  std::deque<StateInfo> states;
  NodeId parent = NoNode;
  for (const std::string& uci : uci_moves) {
    const auto move = parse_uci(*pos, uci);
    if (!move) return std::nullopt;
    MoveNode n;
    n.id = parent + 1;
    n.parentId = parent;
    n.moveUci = move_to_uci(*move);
    n.moveSan = move_to_san(*pos, *move);
    n.moveNumber = pos->fullmove_number();
    n.isWhiteMove = pos->side_to_move() == White;
    pos->do_move(*move, states.emplace_back());
    n.fen = position_key(pos->fen());
    game.nodes.push_back(std::move(n));
    parent = game.nodes.back().id;
  }
  return game;
}

}  // namespace qm::games
