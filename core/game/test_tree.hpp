/*
 * Grows a Game node by node from SAN. Each move is parsed in its parent's position, and the node's
 * SAN, UCI, position key, move number, sibling order and main-line flag come from replaying it.
 * Moves must be added parent first, since each add reads the parent node's stored position and
 * flags.
 */
#pragma once
// Test helper: builds a game tree the way the backend keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "chess/fen_text.hpp"
#include "chess/notation.hpp"
#include "chess/san.hpp"
#include "chess/uci.hpp"
#include "game/game.hpp"

namespace qm::test_support {

// Canonical SAN, keys, numbering, order and main-line flags all come from replaying the moves.
class Tree {
 public:
  explicit Tree(std::optional<std::string> fen = std::nullopt) { game.header.startingFen = std::move(fen); }

  NodeId add(NodeId parent, std::string_view san) {
    const MoveNode* p = parent == NoNode ? nullptr : &node(parent);
    // A root move plays from the header's starting FEN with counters repaired, or from the
    // standard start.
    const std::string before = p ? p->fen : repair_fen(game.header.startingFen.value_or(std::string(Position::StartFen)));
    Position pos = *Position::from_fen(before);
    const std::optional<Move> m = parse_san(pos, san);
    EXPECT_TRUE(m) << san;
    MoveNode n;
    n.id = next_id++;
    n.parentId = parent;
    n.moveSan = move_to_san(pos, *m);
    n.moveUci = move_to_uci(*m);
    const auto numbering = child_move_number(p ? std::optional(MoveNumbering{p->moveNumber, p->isWhiteMove}) : std::nullopt, before);
    n.moveNumber = numbering.moveNumber;
    n.isWhiteMove = numbering.isWhiteMove;
    StateInfo st;
    pos.do_move(*m, st);
    n.fen = position_key(pos.fen());
    // Counts siblings already present, so the first child under a parent gets 0 and the second
    // gets 1.
    for (const auto& other : game.nodes) n.orderIndex += other.parentId == parent;
    // Main line only for the first child of a main-line parent, or the first root move.
    n.isMainLine = (!p || p->isMainLine) && n.orderIndex == 0;
    game.nodes.push_back(n);
    return n.id;
  }

  NodeId line(NodeId parent, std::initializer_list<std::string_view> sans) {
    for (auto san : sans) parent = add(parent, san);
    return parent;
  }

  // Plays a movetext's moves one after the other; move numbers are skipped.
  NodeId line(NodeId parent, std::string_view movetext) {
    std::istringstream in{std::string(movetext)};
    // Tokens ending in a dot, like "3." or "3...", are move numbers and are skipped.
    for (std::string token; in >> token;)
      if (!token.ends_with('.')) parent = add(parent, token);
    return parent;
  }

  MoveNode& node(NodeId id) { return *std::find_if(game.nodes.begin(), game.nodes.end(), [&](auto& n) { return n.id == id; }); }

  Game game;
  NodeId next_id = 1;
};

}  // namespace qm::test_support
