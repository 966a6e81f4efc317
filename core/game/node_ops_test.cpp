/*
 * Tests the node operations on small trees built move by move from UCI strings. Results are read
 * through an outline in bracketed movetext with starred main-line moves, and through
 * expect_sound's tree checks. Tree hands out ids 1, 2, 3… from its own counter, and sample()
 * builds the shared eight-move tree whose ids the tests look up by name. Tests of refusals copy
 * the Game before the call and compare it afterwards, so any partial edit fails them.
 */
#include "game/node_ops.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "game/tree_index.hpp"

namespace qm {
namespace {

// Splits "e7e8N" into from e7, to e8 and promotion 'N'; a four-character string has no promotion.
SquareMove squares(std::string_view uci) {
  return {std::string(uci.substr(0, 2)), std::string(uci.substr(2, 2)),
          uci.size() > 4 ? std::optional<char>(uci[4]) : std::nullopt};
}

template <class T>
T ok(const OpResult<T>& result) {
  // Records a test failure and returns a default T instead of aborting, so the rest of the test
  // still runs.
  if (const auto* e = std::get_if<OpError>(&result)) {
    ADD_FAILURE() << e->status << " " << e->code << ": " << e->message;
    return T{};
  }
  return std::get<T>(result);
}

template <class T>
OpError failed(const OpResult<T>& result) {
  // Flags a success where an error was expected, returning an empty OpError so the test goes on.
  if (!std::holds_alternative<OpError>(result)) {
    ADD_FAILURE() << "expected an error";
    return {};
  }
  return std::get<OpError>(result);
}

struct Tree {
  Game game;
  // Ids start at 1 and come from this counter, not from new_node_ids.
  NodeId next = 1;

  NextId ids() {
    return [this] { return next++; };
  }

  // Plays the UCI moves one after another from `parent`.
  std::vector<NodeId> line(NodeId parent, std::string_view ucis, bool asAnalysis = false) {
    std::vector<NodeId> played;
    std::istringstream in{std::string(ucis)};
    for (std::string uci; in >> uci;) {
      // Only the first move of the line is added as analysis; the later ones follow it as
      // children. With duplicate false, a move that already exists returns the existing node and
      // the line continues from there.
      parent = ok(add_move(game, parent, squares(uci), false, asAnalysis && played.empty(), ids())).nodeId;
      played.push_back(parent);
    }
    return played;
  }

  MoveNode& at(NodeId id) { return game.nodes[*find_node(game, id)]; }
};

// Movetext of the tree, variations in brackets, main-line moves starred.
void write_moves(const Game& game, NodeId parent, std::string& out) {
  const auto kids = children_of(game, parent);
  if (kids.empty()) return;
  // Puts a space between words but not right after an opening bracket.
  const auto word = [&](std::size_t k) {
    if (!out.empty() && out.back() != '(') out += ' ';
    out += game.nodes[k].moveSan + (game.nodes[k].isMainLine ? "*" : "");
  };
  // Writes the first child, then each other child with its whole continuation in brackets, then
  // the first child's continuation, as in PGN movetext. The sample gives "e4* (d4) e5* …".
  word(kids[0]);
  for (std::size_t k = 1; k < kids.size(); ++k) {
    out += " (";
    word(kids[k]);
    write_moves(game, game.nodes[kids[k]].id, out);
    out += ")";
  }
  write_moves(game, game.nodes[kids[0]].id, out);
}

std::string outline(const Game& game) {
  std::string out;
  write_moves(game, NoNode, out);
  return out;
}

// Node operations must leave every sibling group numbered 0, 1, … as well.
void expect_sound(const Game& game) {
  // tree_faults checks the index's own rules. The loop adds a check that each sibling group's
  // orderIndex equals its position in children_of.
  EXPECT_EQ(tree_faults(game), std::vector<std::string>{});
  // NoNode is included so the root moves are checked as a group too.
  std::vector<NodeId> parents{NoNode};
  for (const MoveNode& n : game.nodes) parents.push_back(n.id);
  for (NodeId p : parents) {
    const auto kids = children_of(game, p);
    for (std::size_t k = 0; k < kids.size(); ++k)
      EXPECT_EQ(game.nodes[kids[k]].orderIndex, static_cast<int>(k)) << "child " << k << " of " << p;
  }
}

// 1.e4 (1.d4) e5 (1…c5 2.Nf3) (1…e6) and after 1…e5 only analysis: 2.Nf3 (2.Nc3).
struct Sample {
  Tree tree;
  std::map<std::string, NodeId> id;
};

// Ids follow the order of the calls: e4 1, e5 2, d4 3, c5 4, c5 Nf3 5, e6 6, Nf3 7, Nc3 8. Nc3
// therefore holds the highest id.
Sample sample() {
  Sample s;
  Tree& t = s.tree;
  const auto main = t.line(NoNode, "e2e4 e7e5");
  s.id["e4"] = main[0];
  s.id["e5"] = main[1];
  s.id["d4"] = t.line(NoNode, "d2d4")[0];
  const auto c5 = t.line(main[0], "c7c5 g1f3");
  s.id["c5"] = c5[0];
  s.id["c5 Nf3"] = c5[1];
  s.id["e6"] = t.line(main[0], "e7e6")[0];
  // As the sole child of main-line e5, Nf3 would join the main line. It is added as analysis so
  // the main line ends at 1…e5.
  s.id["Nf3"] = t.line(main[1], "g1f3", true)[0];
  // Nc3 is a second child and so is analysis without asking.
  s.id["Nc3"] = t.line(main[1], "b1c3")[0];
  return s;
}

constexpr std::string_view SampleOutline = "e4* (d4) e5* (c5 Nf3) (e6) Nf3 (Nc3)";

TEST(NodeOpsSample, HasTheShapeTheTestsAssume) {
  const Sample s = sample();
  EXPECT_EQ(outline(s.tree.game), SampleOutline);
  expect_sound(s.tree.game);
}

TEST(AddMove, MainLineOnlyForTheSoleChildOfAMainLineParent) {
  Tree t;
  const auto main = t.line(NoNode, "e2e4 e7e5");
  t.line(main[0], "c7c5 g1f3");
  // Nf3 is the only child of main-line e5 and so is main. Nc6 below it is added as analysis, and
  // d4 arrives as a second root after e4, so neither is starred.
  const NodeId nf3 = t.line(main[1], "g1f3")[0];
  t.line(nf3, "b8c6", true);
  t.line(NoNode, "d2d4");
  EXPECT_EQ(outline(t.game), "e4* (d4) e5* (c5 Nf3) Nf3* Nc6");
  expect_sound(t.game);
}

TEST(AddMove, ExistingSanIsReturnedUnlessADuplicateIsAsked) {
  Sample s = sample();
  Game& g = s.tree.game;
  const std::size_t before = g.nodes.size();

  // Without duplicate the existing e5 comes back, created is false and no node is added.
  const auto found = ok(add_move(g, s.id["e4"], squares("e7e5"), false, false, s.tree.ids()));
  EXPECT_EQ(found.nodeId, s.id["e5"]);
  EXPECT_FALSE(found.created);
  EXPECT_EQ(g.nodes.size(), before);

  const auto repeated = ok(add_move(g, s.id["e4"], squares("e7e5"), true, false, s.tree.ids()));
  EXPECT_TRUE(repeated.created);
  const MoveNode& copy = s.tree.at(repeated.nodeId);
  EXPECT_EQ(copy.moveSan, "e5");
  // The copy follows e5, c5 and e6 (orders 0, 1, 2), and as a fourth child it is not main.
  EXPECT_EQ(copy.orderIndex, 3);
  EXPECT_FALSE(copy.isMainLine);
  expect_sound(g);
}

TEST(AddMove, ReadsTheSquaresInTheParentPosition) {
  struct Case {
    std::optional<std::string> startingFen;
    std::string before, move;
    std::string san, uci;
    int moveNumber;
    bool white;
  };
  // Each row plays before from the start position or startingFen, then move. The expected number
  // and side follow the FEN's fullmove and side to move, and the castling rows show the
  // king-onto-rook input stored as the king's real move.
  const Case cases[] = {
      {std::nullopt, "", "e2e4", "e4", "e2e4", 1, true},
      {std::nullopt, "e2e4", "e7e5", "e5", "e7e5", 1, false},
      {std::nullopt, "e2e4 e7e5", "g1f3", "Nf3", "g1f3", 2, true},
      // King onto its own rook castles.
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "", "e1h1", "O-O", "e1g1", 1, true},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 3 40", "", "e8a8", "O-O-O", "e8c8", 40, false},
      {"8/4P2k/8/8/8/8/8/4K3 w - - 0 1", "", "e7e8N", "e8=N", "e7e8n", 1, true},
      // Broken counters are repaired before the first move is numbered.
      {"4k3/8/8/8/8/8/8/4K2R w K - x 0", "", "h1h2", "Rh2", "h1h2", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before + " " + c.move);
    Tree t;
    t.game.header.startingFen = c.startingFen;
    // An empty before plays nothing, so the move is added from NoNode.
    const auto before = t.line(NoNode, c.before);
    const auto added = ok(add_move(t.game, before.empty() ? NoNode : before.back(), squares(c.move), false, false,
                                   t.ids()));
    const MoveNode& n = t.at(added.nodeId);
    EXPECT_EQ(n.moveSan, c.san);
    EXPECT_EQ(n.moveUci, c.uci);
    EXPECT_EQ(n.moveNumber, c.moveNumber);
    EXPECT_EQ(n.isWhiteMove, c.white);
    expect_sound(t.game);
  }
}

TEST(AddMove, RefusalsLeaveTheGameAlone) {
  struct Case {
    NodeId parent;
    std::string move;
    int status;
    std::string code;
  };
  Sample s = sample();
  // The rows are: 999, an unknown parent (400, not 404); e7e4, not a legal move; e7e9, off the
  // board; e2e4q, a promotion letter on a pawn that is not promoting.
  const Case cases[] = {
      {999, "e7e5", 400, "bad_request"},
      {s.id["e4"], "e7e4", 400, "illegal"},
      {s.id["e4"], "e7e9", 400, "illegal"},
      {NoNode, "e2e4q", 400, "illegal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    // Each case edits a copy, which must still equal the sample afterwards.
    Game g = s.tree.game;
    const OpError e = failed(add_move(g, c.parent, squares(c.move), false, false, s.tree.ids()));
    EXPECT_EQ(e.status, c.status);
    EXPECT_EQ(e.code, c.code);
    EXPECT_EQ(g, s.tree.game);
  }
  Tree broken;
  // An unreadable starting FEN is also reported as illegal.
  broken.game.header.startingFen = "not a position";
  EXPECT_EQ(failed(add_move(broken.game, NoNode, squares("e2e4"), false, false, broken.ids())).code, "illegal");
}

TEST(Annotate, ScalarFieldsAreSetClearedOrLeft) {
  struct Case {
    AnnotationPatch patch;
    std::optional<int> nag, nag2;
    std::optional<std::string> before, after;
  };
  // The rows are: the first patches nothing; the second clears nag and the before-comment; the
  // third sets nag, clears nag2 and turns "" into a cleared after-comment; the fourth sets nag2
  // and a new before-comment.
  const Case cases[] = {
      {{}, 1, 16, "before", "after"},
      {{.nag = std::optional<int>(), .commentBefore = std::optional<std::string>()}, std::nullopt, 16, std::nullopt,
       "after"},
      {{.nag = 3, .nag2 = std::optional<int>(), .commentAfter = ""}, 3, std::nullopt, "before", std::nullopt},
      {{.nag2 = 10, .commentBefore = "new"}, 1, 10, "new", "after"},
  };
  for (const Case& c : cases) {
    Tree t;
    const NodeId id = t.line(NoNode, "e2e4")[0];
    MoveNode& n = t.at(id);
    n.nag = 1;
    n.nag2 = 16;
    n.commentBefore = "before";
    n.commentAfter = "after";
    ok(annotate(t.game, id, c.patch));
    EXPECT_EQ(n.nag, c.nag);
    EXPECT_EQ(n.nag2, c.nag2);
    EXPECT_EQ(n.commentBefore, c.before);
    EXPECT_EQ(n.commentAfter, c.after);
  }
}

TEST(Annotate, DrawingsAndCommentColoursAreKeptApart) {
  using Colors = std::vector<std::pair<std::string, std::optional<std::string>>>;
  // The BoardAnnotations fields run arrows, squares, commentColors.
  const BoardAnnotations drawn{{{"e2", "e4", "#eb4034"}}, {{"d4", "#34c759"}}, {{"before", "#ef4444"}}};
  const BoardAnnotations plain{{{"e2", "e4", "#eb4034"}}, {}, {}};
  const Drawings knight{{{"g1", "f3", "#3b82f6"}}, {}};
  struct Case {
    std::string name;
    std::optional<BoardAnnotations> stored;
    AnnotationPatch patch;
    std::optional<BoardAnnotations> expected;
  };
  // Drawings replace the arrows and squares but never the comment colours. A new slot is appended
  // after the existing ones, and a set left with nothing in it is stored as nullopt.
  const Case cases[] = {
      {"new drawings keep the colours", drawn, {.boardAnnotations = knight},
       BoardAnnotations{knight.arrows, {}, drawn.commentColors}},
      {"null drawings keep only the colours", drawn, {.boardAnnotations = std::optional<Drawings>()},
       BoardAnnotations{{}, {}, drawn.commentColors}},
      {"null drawings without colours", plain, {.boardAnnotations = std::optional<Drawings>()}, std::nullopt},
      {"empty drawings without colours", plain, {.boardAnnotations = Drawings{}}, std::nullopt},
      {"colour added to a slot", drawn, {.commentColors = Colors{{"after", "#3b82f6"}}},
       BoardAnnotations{drawn.arrows, drawn.squares, {{"before", "#ef4444"}, {"after", "#3b82f6"}}}},
      {"colour replaced", drawn, {.commentColors = Colors{{"before", "#22c55e"}}},
       BoardAnnotations{drawn.arrows, drawn.squares, {{"before", "#22c55e"}}}},
      {"colour removed", drawn, {.commentColors = Colors{{"before", std::nullopt}}},
       BoardAnnotations{drawn.arrows, drawn.squares, {}}},
      {"colour on a node without drawings", std::nullopt, {.commentColors = Colors{{"after", "#a855f7"}}},
       BoardAnnotations{{}, {}, {{"after", "#a855f7"}}}},
      {"last colour removed with the drawings", drawn,
       {.boardAnnotations = std::optional<Drawings>(), .commentColors = Colors{{"before", std::nullopt}}},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    const NodeId id = t.line(NoNode, "e2e4")[0];
    t.at(id).boardAnnotations = c.stored;
    ok(annotate(t.game, id, c.patch));
    EXPECT_EQ(t.at(id).boardAnnotations, c.expected);
  }
}

// Builds an expected CbAnnotations; eval_cp, when given, becomes an Eval stored beside clk and
// nag3.
CbAnnotations cb(std::optional<int> clk, std::optional<int> nag3, std::optional<int> eval_cp) {
  CbAnnotations c;
  c.clk = clk;
  c.nag3 = nag3;
  if (eval_cp) c.eval = Eval{eval_cp, std::nullopt};
  return c;
}

TEST(Annotate, ClockAndThirdNagAreKeysOfCbAnnotations) {
  struct Case {
    std::string name;
    std::optional<CbAnnotations> stored;
    AnnotationPatch patch;
    std::optional<CbAnnotations> expected;
  };
  // Patching clk or nag3 keeps any stored evaluation, and clearing the last key leaves
  // cbAnnotations as nullopt.
  const Case cases[] = {
      {"set beside an evaluation", cb({}, {}, 30), {.clk = 90, .nag3 = 36}, cb(90, 36, 30)},
      {"set on a bare node", std::nullopt, {.clk = 5}, cb(5, {}, {})},
      {"removed, evaluation stays", cb(5, {}, 30), {.clk = std::optional<int>()}, cb({}, {}, 30)},
      {"removing the last key", cb({}, 36, {}), {.nag3 = std::optional<int>()}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    const NodeId id = t.line(NoNode, "e2e4")[0];
    t.at(id).cbAnnotations = c.stored;
    ok(annotate(t.game, id, c.patch));
    EXPECT_EQ(t.at(id).cbAnnotations, c.expected);
  }
}

TEST(Annotate, RefusesValuesItCannotStore) {
  // Zero and negative NAGs, a negative clock and an unknown comment slot are each refused. The
  // last row also carries a valid comment, which must not be stored, because the whole patch is
  // checked first.
  const AnnotationPatch cases[] = {
      {.nag = 0},
      {.nag3 = -4},
      {.clk = -1},
      {.commentBefore = "kept out", .commentColors = {{"middle", "#ef4444"}}},
  };
  for (const AnnotationPatch& patch : cases) {
    Tree t;
    t.line(NoNode, "e2e4");
    const Game before = t.game;
    EXPECT_EQ(failed(annotate(t.game, t.game.nodes[0].id, patch)).status, 400);
    EXPECT_EQ(t.game, before);
  }
}

TEST(Promote, MovesTheNodeFirstAndRecomputesTheMainLine) {
  struct Case {
    std::string target;
    bool alreadyMain;
    std::string outline;
  };
  // e5 already leads a main-line group, and c5 Nf3 leads a group off the main line. Both report
  // alreadyMain and leave the tree as it was.
  const Case cases[] = {
      // The promoted line is main to its end; the old first child follows it.
      {"e6", false, "e4* (d4) e6* (e5 Nf3 (Nc3)) (c5 Nf3)"},
      {"d4", false, "d4* (e4 e5 (c5 Nf3) (e6) Nf3 (Nc3))"},
      {"e5", true, std::string(SampleOutline)},
      {"c5 Nf3", true, std::string(SampleOutline)},
      // A first child left as analysis below the main line joins it.
      {"Nf3", false, "e4* (d4) e5* (c5 Nf3) (e6) Nf3* (Nc3)"},
      // The main line ends at 1…e5 on purpose, so reordering keeps both as analysis.
      {"Nc3", false, "e4* (d4) e5* (c5 Nf3) (e6) Nc3 (Nf3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Sample s = sample();
    EXPECT_EQ(ok(promote(s.tree.game, s.id[c.target])).alreadyMain, c.alreadyMain);
    EXPECT_EQ(outline(s.tree.game), c.outline);
    expect_sound(s.tree.game);
  }
}

TEST(Promote, InsideASideLineOnlyReorders) {
  Sample s = sample();
  // Nc3 becomes the second child of the side move c5. Promoting it there reorders the pair without
  // starring anything.
  const NodeId nc3 = s.tree.line(s.id["c5"], "b1c3")[0];
  ok(promote(s.tree.game, nc3));
  EXPECT_EQ(outline(s.tree.game), "e4* (d4) e5* (c5 Nc3 (Nf3)) (e6) Nf3 (Nc3)");
  expect_sound(s.tree.game);
}

TEST(DeleteFrom, RemovesTheSubtreeAndRenumbersSiblings) {
  struct Case {
    std::string target;
    std::string parent;
    std::string outline;
  };
  // Deleting e5 leaves c5 first under e4, and c5 takes over the main line with its continuation.
  // Deleting the root e4 leaves d4 as the only, starred root and reports NoNode as the parent.
  const Case cases[] = {
      // The next sibling takes over the main line.
      {"e5", "e4", "e4* (d4) c5* (e6) Nf3*"},
      {"c5", "e4", "e4* (d4) e5* (e6) Nf3 (Nc3)"},
      {"e4", "", "d4*"},
      // Analysis below the end of the main line stays analysis.
      {"Nf3", "e5", "e4* (d4) e5* (c5 Nf3) (e6) Nc3"},
      {"Nc3", "e5", "e4* (d4) e5* (c5 Nf3) (e6) Nf3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Sample s = sample();
    const NodeId parent = c.parent.empty() ? NoNode : s.id[c.parent];
    EXPECT_EQ(ok(delete_from(s.tree.game, s.id[c.target])).parentId, parent);
    EXPECT_EQ(outline(s.tree.game), c.outline);
    expect_sound(s.tree.game);
  }
}

// Whatever removes the game's highest node, the next new node takes an id never seen in it.
TEST(NewNodeIds, NeverGiveARemovedIdAgain) {
  using Remove = std::function<void(Sample&)>;
  const std::pair<const char*, Remove> removals[] = {
      {"delete", [](Sample& s) { ok(delete_from(s.tree.game, s.id["Nc3"])); }},
      {"truncate", [](Sample& s) { ok(truncate(s.tree.game, s.id["e5"])); }},
      {"truncate before", [](Sample& s) { ok(truncate_before(s.tree.game, s.id["c5"])); }},
      {"replace", [](Sample& s) { ok(replace(s.tree.game, s.id["e5"], squares("d7d5"))); }},
  };
  for (const auto& [name, remove] : removals) {
    SCOPED_TRACE(name);
    Sample s = sample();
    // Nc3 was added last, so its id is the sample's highest.
    const NodeId highest = s.id["Nc3"];
    remove(s);
    const NextId next = new_node_ids(s.tree.game);
    // The expected values are one and two above Nc3's id even where Nc3 is gone, so ids that have
    // left game.nodes must still count.
    EXPECT_EQ(next(), highest + 1);
    EXPECT_EQ(next(), highest + 2);
    // Each call advances game.idMark itself.
    EXPECT_EQ(s.tree.game.idMark, highest + 2);
  }
  // A game never edited starts above its own nodes.
  Sample s = sample();
  // With nothing removed, scanning the nodes alone gives Nc3's id plus one.
  EXPECT_EQ(new_node_ids(s.tree.game)(), s.id["Nc3"] + 1);
}

TEST(Truncate, MovesTheLastCommentOfTheMainContinuation) {
  struct Comments {
    std::optional<std::string> before, after;
  };
  struct Case {
    std::string name;
    Comments node;                // 1…e5, where the trim happens
    std::vector<Comments> line;  // 2.Nf3 Nc6 3.Bb5
    std::optional<std::string> comment, after;
    bool moved;
  };
  // The line's comments belong to Nf3, Nc6 and Bb5 in that order. The last non-empty one wins, and
  // Bb5's after-comment beats its before-comment. A comment already contained in the node's
  // after-comment is reported but not appended.
  const Case cases[] = {
      {"last one wins", {}, {{{}, "develops"}, {}, {"pin", {}}}, "pin", "pin", true},
      {"after-comment read after before-comment", {{}, "good"}, {{}, {}, {"first", "pin"}}, "pin", "good pin", true},
      {"already there", {{}, "a pin"}, {{}, {}, {{}, "pin"}}, "pin", "a pin", false},
      {"none on the line", {"own", "mine"}, {{}, {}, {}}, std::nullopt, "mine", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    const auto main = t.line(NoNode, "e2e4 e7e5 g1f3 b8c6 f1b5");
    // 2…Nf6 is a sibling of Nc6 and off the first-child path, so its comment is never picked up.
    t.at(t.line(main[2], "g8f6")[0]).commentAfter = "side lines are not read";
    t.at(main[1]).commentBefore = c.node.before;
    t.at(main[1]).commentAfter = c.node.after;
    for (std::size_t k = 0; k < c.line.size(); ++k) {
      t.at(main[2 + k]).commentBefore = c.line[k].before;
      t.at(main[2 + k]).commentAfter = c.line[k].after;
    }
    const auto r = ok(truncate(t.game, main[1]));
    // Nf3, Nc6, Bb5 and the side move Nf6 are removed.
    EXPECT_EQ(r.deleted, 4);
    EXPECT_EQ(r.comment, c.comment);
    EXPECT_EQ(r.commentMoved, c.moved);
    EXPECT_EQ(t.at(main[1]).commentAfter, c.after);
    EXPECT_EQ(t.at(main[1]).commentBefore, c.node.before);
    EXPECT_EQ(outline(t.game), "e4* e5*");
    expect_sound(t.game);
  }
}

TEST(Truncate, LeafIsLeftAlone) {
  Sample s = sample();
  const Game before = s.tree.game;
  // Nc3 has no children, so nothing is read or removed.
  const auto r = ok(truncate(s.tree.game, s.id["Nc3"]));
  EXPECT_EQ(r.deleted, 0);
  EXPECT_FALSE(r.commentMoved);
  EXPECT_EQ(s.tree.game, before);
}

TEST(TruncateBefore, BlackMoveTenBecomesMoveOne) {
  Tree t;
  const auto main = t.line(NoNode,
                           "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 "
                           "f1e1 b7b5 a4b3 d7d6 c2c3 e8g8 h2h3 c6b8 d2d4 b8d7 b1d2");
  // The side moves are 3…Nf6 and 11.c4, and only 11.c4 lies below 10…Nbd7.
  t.line(main[4], "g8f6");
  t.line(main[19], "c3c4");
  // main[19] is the 20th ply, black's tenth move.
  const NodeId nbd7 = main[19];
  const std::string before_nbd7 = t.at(main[18]).fen;

  const auto r = ok(truncate_before(t.game, nbd7));
  // The count covers the 19 moves before Nbd7 plus the side move 3…Nf6.
  EXPECT_EQ(r.deleted, 20);
  EXPECT_FALSE(r.commentMoved);
  // The parent's FEN plus " 0 1" becomes the start, so Nbd7 is black's first move and Nbd2 white's
  // second.
  EXPECT_EQ(t.game.header.startingFen, before_nbd7 + " 0 1");
  EXPECT_EQ(r.startingFen, t.game.header.startingFen);
  const MoveNode& first = t.at(nbd7);
  EXPECT_EQ(first.parentId, NoNode);
  EXPECT_EQ(first.moveNumber, 1);
  EXPECT_FALSE(first.isWhiteMove);
  EXPECT_EQ(t.at(main[20]).moveNumber, 2);
  EXPECT_EQ(outline(t.game), "Nbd7* Nbd2* (c4)");
  expect_sound(t.game);
}

TEST(TruncateBefore, ParentAfterCommentMovesInFront) {
  struct Case {
    std::optional<std::string> parentAfter, nodeBefore, expected;
    bool moved;
  };
  // The parent comment goes in front with a space, is skipped when already contained as a
  // substring, and nothing moves when the parent has no comment.
  const Case cases[] = {
      {"strong", std::nullopt, "strong", true},
      {"strong", "idea", "strong idea", true},
      {"strong", "a strong idea", "a strong idea", false},
      {std::nullopt, "idea", "idea", false},
  };
  for (const Case& c : cases) {
    Tree t;
    const auto main = t.line(NoNode, "e2e4 e7e5 g1f3");
    t.at(main[1]).commentAfter = c.parentAfter;
    t.at(main[2]).commentBefore = c.nodeBefore;
    const auto r = ok(truncate_before(t.game, main[2]));
    EXPECT_EQ(r.commentMoved, c.moved);
    EXPECT_EQ(t.at(main[2]).commentBefore, c.expected);
  }
}

TEST(TruncateBefore, SideLineMoveBecomesTheMainLine) {
  Sample s = sample();
  const std::string e4 = s.tree.at(s.id["e4"]).fen;
  const auto r = ok(truncate_before(s.tree.game, s.id["c5"]));
  // All the sample's moves go except c5 and its child Nf3, six in all, and e4's position plus " 0
  // 1" becomes the start.
  EXPECT_EQ(r.deleted, 6);
  EXPECT_EQ(r.startingFen, e4 + " 0 1");
  EXPECT_EQ(outline(s.tree.game), "c5* Nf3*");
  expect_sound(s.tree.game);
}

TEST(TruncateBefore, RootMoveKeepsTheStartingPosition) {
  const std::optional<std::string> fens[] = {std::nullopt,
                                             "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 30"};
  for (const auto& fen : fens) {
    Tree t;
    t.game.header.startingFen = fen;
    const auto main = t.line(NoNode, "e2e4 e7e5");
    // e4 is a root move and d4 d5 forms a second root line. Only that line goes, and the starting
    // FEN, absent or set, stays.
    t.line(NoNode, "d2d4 d7d5");
    const auto r = ok(truncate_before(t.game, main[0]));
    EXPECT_EQ(r.deleted, 2);
    EXPECT_EQ(r.startingFen, fen);
    EXPECT_EQ(outline(t.game), "e4* e5*");
    expect_sound(t.game);
  }
}

TEST(TruncateBefore, WholeGameIsLeftAlone) {
  Tree t;
  const auto main = t.line(NoNode, "e2e4 e7e5");
  t.at(main[0]).commentBefore = "start";
  const Game before = t.game;
  // Keeping the only root keeps every node, so truncate_before returns before changing anything,
  // comments included.
  EXPECT_EQ(ok(truncate_before(t.game, main[0])).deleted, 0);
  EXPECT_EQ(t.game, before);
}

TEST(Replace, KeepsTheContinuationsThatStayLegal) {
  struct Case {
    std::string main;
    std::vector<std::string> sidesAfterD5;
    std::string outline;
    int removed, kept;
  };
  // After 1.d4 d5 no pawn can play exd5, so it goes with Qxd5 below it. d5, c4, e6 and Nf3 are
  // replayed and counted as kept.
  const Case cases[] = {
      {"e2e4 d7d5 c2c4 e7e6", {"e4d5 d8d5", "g1f3"}, "d4* d5* c4* (Nf3) e6*", 2, 4},
      // The main line ran through a lost move: what is left stays analysis.
      {"e2e4 d7d5 e4d5 d8d5", {"c2c4 e7e6", "g1f3"}, "d4* d5* c4 (Nf3) e6", 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.main);
    Tree t;
    const auto main = t.line(NoNode, c.main);
    for (const std::string& side : c.sidesAfterD5) t.line(main[1], side);
    MoveNode& e4 = t.at(main[0]);
    // replace resets nag, while nag2 and the comment survive.
    e4.nag = 1;
    e4.nag2 = 16;
    e4.commentAfter = "kept";

    const auto r = ok(replace(t.game, main[0], squares("d2d4")));
    EXPECT_EQ(r.nodeId, main[0]);
    EXPECT_EQ(r.removed, c.removed);
    EXPECT_EQ(r.kept, c.kept);
    EXPECT_FALSE(r.unchanged);
    const MoveNode& d4 = t.at(main[0]);
    EXPECT_EQ(d4.moveUci, "d2d4");
    EXPECT_EQ(d4.nag, std::nullopt);
    EXPECT_EQ(d4.nag2, 16);
    EXPECT_EQ(d4.commentAfter, "kept");
    EXPECT_EQ(outline(t.game), c.outline);
    expect_sound(t.game);
  }
}

TEST(Replace, AmbiguousSanFallsBackToTheSquares) {
  Tree t;
  // Replacing Nc3 by Nd2 puts a second knight in reach of f3. The stored SAN Nf3 no longer names
  // one move, so the g1 square decides and the move becomes Ngf3.
  const auto main = t.line(NoNode, "d2d4 e7e5 b1c3 b8c6 g1f3");
  const auto r = ok(replace(t.game, main[2], squares("b1d2")));
  EXPECT_EQ(r.kept, 2);
  EXPECT_EQ(t.at(main[4]).moveSan, "Ngf3");
  EXPECT_EQ(outline(t.game), "d4* e5* Nd2* Nc6* Ngf3*");
  expect_sound(t.game);
}

TEST(Replace, SameMoveOrAnotherVariationChangesNothing) {
  struct Case {
    std::string move;
    std::optional<int> status;
    std::string code;
  };
  // Playing e4 over e4 changes nothing. d4 is already a sibling of e4 and gives 409 with its id.
  // e2e5 is illegal.
  const Case cases[] = {
      {"e2e4", std::nullopt, ""},
      {"d2d4", 409, "sibling_exists"},
      {"e2e5", 400, "illegal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    Sample s = sample();
    const Game before = s.tree.game;
    const auto r = replace(s.tree.game, s.id["e4"], squares(c.move));
    if (c.status) {
      const OpError e = failed(r);
      EXPECT_EQ(e.status, *c.status);
      EXPECT_EQ(e.code, c.code);
      if (c.code == "sibling_exists") {
        EXPECT_EQ(e.nodeId, s.id["d4"]);
      }
    } else {
      EXPECT_TRUE(ok(r).unchanged);
    }
    EXPECT_EQ(s.tree.game, before);
  }
}

TEST(NodeOps, UnknownNodeIsNotFound) {
  Sample s = sample();
  const Game before = s.tree.game;
  Game& g = s.tree.game;
  const NodeId missing = 999;
  // add_move is left out because an unknown parent there is a 400 bad_request.
  const OpError errors[] = {
      failed(annotate(g, missing, {.nag = 1})),
      failed(promote(g, missing)),
      failed(delete_from(g, missing)),
      failed(truncate(g, missing)),
      failed(truncate_before(g, missing)),
      failed(replace(g, missing, squares("e2e4"))),
  };
  for (const OpError& e : errors) {
    EXPECT_EQ(e.status, 404);
    EXPECT_EQ(e.code, "not_found");
  }
  EXPECT_EQ(g, before);
}

}  // namespace
}  // namespace qm
