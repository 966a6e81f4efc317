#pragma once
// Reading and reshaping the node tree of a game: lookups, sibling order,
// the main-line flags and the positions nodes stand for.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "chess/move_numbering.hpp"
#include "game/game.hpp"

namespace qm {

// Index of the node in game.nodes.
std::optional<std::size_t> find_node(const Game& game, NodeId id);

// Indexes of the parent's children (NoNode for the root moves), by orderIndex.
std::vector<std::size_t> children_of(const Game& game, NodeId parent);

// The node and all its descendants.
std::unordered_set<NodeId> subtree_ids(const Game& game, NodeId id);

// Drops the nodes, keeping the order of the rest and raising the game's id mark over them; returns how many went.
int remove_nodes(Game& game, const std::unordered_set<NodeId>& ids);

// Gives the parent's children orderIndex 0, 1, … in their present order.
void renumber_children(Game& game, NodeId parent);

// Re-applies the main-line rule below the parent. A parent that is and was
// on the main line, whose children are all side lines, keeps them so: the
// main line deliberately ends there.
void recompute_main_line(Game& game, NodeId parent, bool is_main, bool was_main);

// The root always counts as main line.
bool on_main_line(const Game& game, NodeId id);

// The position a game starts from, counters repaired.
std::string starting_fen(const GameHeader& header);

std::optional<MoveNumbering> numbering_of(const Game& game, NodeId id);

// Full FEN of the position after the node's move, or the starting position
// for NoNode; a move played from here is played in this FEN.
std::string position_after(const Game& game, NodeId id);

// Broken tree rules, one line each; empty for a sound tree. Sibling order may
// have gaps: merging appends after the highest existing orderIndex.
std::vector<std::string> tree_faults(const Game& game);

}  // namespace qm
