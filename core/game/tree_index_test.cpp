/*
 * Tests the tree helpers on a small game built through add_move. They cover recompute_main_line
 * across the cases of its side-line rule, renumber_children closing gaps, tree_faults catching
 * each broken rule, and position_after filling counters and repairing a bad start.
 */
#include "game/tree_index.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "game/node_ops.hpp"

namespace qm {
namespace {

NodeId play(Game& game, NodeId parent, std::string_view uci) {
  // Ids are the node count plus one, so in a game built only through play they run 1, 2, 3 in
  // insertion order.
  NodeId next = static_cast<NodeId>(game.nodes.size()) + 1;
  // From and to squares are the first two pairs of the UCI text; any further characters are
  // ignored.
  const auto r = add_move(game, parent, {std::string(uci.substr(0, 2)), std::string(uci.substr(2, 2)), {}}, true,
                          false, [&] { return next++; });
  // If add_move returns anything but an AddMoveResult, std::get throws and the test fails.
  return std::get<AddMoveResult>(r).nodeId;
}

// 1.e4 e5 (1…c5 2.Nf3) 2.Nf3, ids 1 to 5 in that order.
Game sample() {
  Game g;
  const NodeId e4 = play(g, NoNode, "e2e4");
  const NodeId e5 = play(g, e4, "e7e5");
  const NodeId c5 = play(g, e4, "c7c5");
  play(g, c5, "g1f3");
  play(g, e5, "g1f3");
  return g;
}

std::string main_flags(const Game& g) {
  std::string flags;
  for (const MoveNode& n : g.nodes) flags += n.isMainLine ? 'M' : '.';
  return flags;
}

TEST(RecomputeMainLine, FollowsOrderBelowTheParent) {
  struct Case {
    std::string name;
    std::string before;  // flags of e4 e5 c5 c5-Nf3 e5-Nf3 going in
    bool is_main, was_main;
    std::string after;
  };
  const Case cases[] = {
      {"a main line ending at 1…e5 stays ended", "MM...", true, true, "MM..."},
      {"a promoted second child", "MM..M", true, true, "M.MM."},
      // The main line ended at 1.e4 on purpose.
      {"only side lines below a main node", "M....", true, true, "M...."},
      {"a parent that just joined the main line", "M....", true, false, "MM..M"},
      {"a parent off the main line", "MMMMM", false, true, "M...."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g = sample();
    for (std::size_t k = 0; k < g.nodes.size(); ++k) g.nodes[k].isMainLine = c.before[k] == 'M';
    // With c5 now first, e4 main before and after, and e5 still flagged, c5 and its Nf3 turn main
    // while e5's line drops: M.MM. results.
    if (c.name == "a promoted second child") std::swap(g.nodes[1].orderIndex, g.nodes[2].orderIndex);
    // Every case recomputes below e4, id 1.
    recompute_main_line(g, 1, c.is_main, c.was_main);
    EXPECT_EQ(main_flags(g), c.after);
  }
}

TEST(RenumberChildren, ClosesGapsKeepingTheOrder) {
  Game g = sample();
  const NodeId d5 = play(g, 1, "d7d5");
  // The indexes 4, 9 and 2 must become 1, 2 and 0, keeping the order d5, e5, c5.
  g.nodes[1].orderIndex = 4;   // e5
  g.nodes[2].orderIndex = 9;   // c5
  g.nodes.back().orderIndex = 2;  // d5
  renumber_children(g, 1);
  std::vector<NodeId> order;
  for (std::size_t k : children_of(g, 1)) order.push_back(g.nodes[k].id);
  EXPECT_EQ(order, (std::vector<NodeId>{d5, 2, 3}));
  EXPECT_EQ(g.nodes.back().orderIndex, 0);
  EXPECT_EQ(g.nodes[2].orderIndex, 2);
}

TEST(TreeFaults, NamesEachBrokenRule) {
  // The sample as built has no faults, so each case below shows that its one broken rule is
  // caught.
  EXPECT_EQ(tree_faults(sample()), std::vector<std::string>{});
  struct Case {
    std::string name;
    std::function<void(Game&)> breakIt;
  };
  const Case cases[] = {
      {"wrong SAN", [](Game& g) { g.nodes[1].moveSan = "e6"; }},
      {"wrong UCI", [](Game& g) { g.nodes[1].moveUci = "e7e6"; }},
      {"wrong position", [](Game& g) { g.nodes[0].fen = g.nodes[1].fen; }},
      {"wrong move number", [](Game& g) { g.nodes[4].moveNumber = 3; }},
      {"wrong colour", [](Game& g) { g.nodes[1].isWhiteMove = true; }},
      {"child listed first", [](Game& g) { std::swap(g.nodes[0], g.nodes[1]); }},
      {"repeated id", [](Game& g) { g.nodes[3].id = 2; }},
      {"main line on a second child", [](Game& g) { g.nodes[2].isMainLine = true; }},
      {"main line below a side line", [](Game& g) { g.nodes[3].isMainLine = true; }},
      {"repeated orderIndex", [](Game& g) { g.nodes[2].orderIndex = 0; }},
      {"empty cbAnnotations", [](Game& g) { g.nodes[0].cbAnnotations = CbAnnotations{}; }},
  };
  for (const Case& c : cases) {
    Game g = sample();
    c.breakIt(g);
    EXPECT_FALSE(tree_faults(g).empty()) << c.name;
  }
}

TEST(PositionAfter, CompletesKeysAndRepairsTheStart) {
  Game g = sample();
  EXPECT_EQ(position_after(g, NoNode), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  // Node 2 is 1...e5; its key gets halfmove 0 and fullmove 2 from its move number and side.
  EXPECT_EQ(position_after(g, 2), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2");
  // The halfmove field x and fullmove 0 come back as 0 and 1.
  g.header.startingFen = "4k3/8/8/8/8/8/8/4K3 b - - x 0";
  EXPECT_EQ(position_after(g, NoNode), "4k3/8/8/8/8/8/8/4K3 b - - 0 1");
}

}  // namespace
}  // namespace qm
