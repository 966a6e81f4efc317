/*
 * Tests merge_pgn on games built move by move with Builder, whose ids count from 1 in the order
 * moves are played. Results are checked through main_line and kids, which render the main line and
 * a node's children as short strings, and through tree_faults for a consistent tree. The cases
 * cover a blank game adopting moves, tags and start; repeated pastes; annotation takeover; en
 * passant keys; sibling ordering; anchors; the starting comment; and refusals.
 */
#include "game/merge.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "game/tree_index.hpp"

namespace qm {
namespace {

// The position after 1. d4 Nf6 2. c4 e6 3. Nc3 Bb4, written with fullmove 1, so a PGN set up here
// numbers its moves from 1.
const std::string AfterBb4 = "rnbqk2r/pppp1ppp/4pn2/8/1bPP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 0 1";

// Games built move by move; ids count up from 1 in the order moves are
// played, which for a parsed PGN is its reading order.
struct Builder {
  Game game;
  NodeId next = 1;

  // An unset FEN leaves the standard start.
  explicit Builder(std::optional<std::string> fen = std::nullopt) { game.header.startingFen = std::move(fen); }

  NextId ids() {
    // The generator captures this Builder, so its ids keep counting on from next across calls; the
    // Builder must stay in place while the generator is in use.
    return [this] { return next++; };
  }

  std::vector<NodeId> line(NodeId parent, std::string_view ucis) {
    std::vector<NodeId> played;
    // Each word is a UCI move of which only the from and to squares are read, so promotions cannot
    // be written; each move is played from the one before.
    std::istringstream in{std::string(ucis)};
    for (std::string uci; in >> uci;) {
      const auto r = add_move(game, parent, {uci.substr(0, 2), uci.substr(2, 2), {}}, false, false, ids());
      // std::get throws if add_move refused the move, which fails the test.
      parent = std::get<AddMoveResult>(r).nodeId;
      played.push_back(parent);
    }
    return played;
  }

  // The id must exist, since find_node's result is dereferenced.
  MoveNode& at(NodeId id) { return game.nodes[*find_node(game, id)]; }
};

MergeResult merged(const OpResult<MergeResult>& r) {
  if (const auto* e = std::get_if<OpError>(&r)) {
    // Reports the error and returns a zeroed result so the test can go on to its other checks.
    ADD_FAILURE() << e->status << " " << e->code << ": " << e->message;
    return {};
  }
  return std::get<MergeResult>(r);
}

// "1.e4 1...e5 2.Nf3": the main line with its move numbers.
std::string main_line(const Game& game) {
  std::string out;
  // Follows the first child while it is on the main line, so the text ends where the main line
  // does.
  for (auto kids = children_of(game, NoNode); !kids.empty() && game.nodes[kids[0]].isMainLine;
       kids = children_of(game, game.nodes[kids[0]].id)) {
    const MoveNode& n = game.nodes[kids[0]];
    out += (out.empty() ? "" : " ") + std::to_string(n.moveNumber) + (n.isWhiteMove ? "." : "...") + n.moveSan;
  }
  return out;
}

// "e5:0* c5:1": the children with their orderIndex, main-line ones starred.
std::string kids(const Game& game, NodeId parent) {
  std::string out;
  for (std::size_t k : children_of(game, parent)) {
    const MoveNode& n = game.nodes[k];
    out += (out.empty() ? "" : " ") + n.moveSan + ":" + std::to_string(n.orderIndex) + (n.isMainLine ? "*" : "");
  }
  return out;
}

// 1.e4 e5 (1…c5) 2.Nf3 in reading order.
Builder open_game_pgn() {
  Builder pgn;
  // Reading order gives the ids e4 1, e5 2, c5 3 and Nf3 4, as merge_pgn expects of a parsed game.
  const auto e4e5 = pgn.line(NoNode, "e2e4 e7e5");
  pgn.line(e4e5[0], "c7c5");
  pgn.line(e4e5[1], "g1f3");
  return pgn;
}

TEST(MergePgn, IntoAnEmptyGameTakesMovesAndUnsetTags) {
  Builder pgn = open_game_pgn();
  pgn.game.header.white = "Carlsen, Magnus";
  pgn.game.header.black = "Nepomniachtchi, Ian";
  pgn.game.header.whiteElo = 2855;
  pgn.game.header.otherTags = {{"PlyCount", "3"}, {"Source", "twic"}};
  pgn.game.header.startingComment = "intro";
  Builder game;
  game.game.header.white = "Me";
  game.game.header.otherTags = {{"Source", "mine"}};

  const auto r = merged(merge_pgn(game.game, pgn.game, std::nullopt, game.ids()));
  // All four PGN moves are new in a blank game.
  EXPECT_EQ(r.created, 4);
  EXPECT_EQ(r.updated + r.matched, 0);
  EXPECT_TRUE(r.adoptedHeaders);
  const GameHeader& h = game.game.header;
  // White is already set and stays; black and whiteElo are filled from the PGN.
  EXPECT_EQ(h.white, "Me");
  EXPECT_EQ(h.black, "Nepomniachtchi, Ian");
  EXPECT_EQ(h.whiteElo, 2855);
  // Source keeps the game's value, and PlyCount is appended after it.
  EXPECT_EQ(h.otherTags, (std::vector<std::pair<std::string, std::string>>{{"Source", "mine"}, {"PlyCount", "3"}}));
  EXPECT_EQ(h.startingComment, "intro");
  EXPECT_EQ(main_line(game.game), "1.e4 1...e5 2.Nf3");
  // c5 keeps its PGN rank 1 behind e5, and only e5 is on the main line.
  EXPECT_EQ(kids(game.game, game.game.nodes[0].id), "e5:0* c5:1");
  EXPECT_EQ(tree_faults(game.game), std::vector<std::string>{});
}

TEST(MergePgn, TagsAreAdoptedOnlyByAGameWithoutMoves) {
  Builder pgn = open_game_pgn();
  pgn.game.header.event = "WCh";
  Builder played;
  played.line(NoNode, "d2d4");
  auto r = merged(merge_pgn(played.game, pgn.game, std::nullopt, played.ids()));
  EXPECT_FALSE(r.adoptedHeaders);
  // The game has moves, so the PGN's event is not taken even though the game has none.
  EXPECT_EQ(played.game.header.event, std::nullopt);

  Builder blank;
  pgn.game.header.event.reset();
  r = merged(merge_pgn(blank.game, pgn.game, std::nullopt, blank.ids()));
  EXPECT_FALSE(r.adoptedHeaders) << "a PGN without tags gives nothing to adopt";
}

TEST(MergePgn, SamePgnTwiceCreatesNothingTheSecondTime) {
  const Builder pgn = open_game_pgn();
  Builder game;
  merged(merge_pgn(game.game, pgn.game, std::nullopt, game.ids()));
  const Game once = game.game;
  const auto r = merged(merge_pgn(game.game, pgn.game, std::nullopt, game.ids()));
  // On the second paste every move matches by position and none changes its annotations, so the
  // game stays equal to its copy.
  EXPECT_EQ(r.created, 0);
  EXPECT_EQ(r.updated, 0);
  EXPECT_EQ(r.matched, 4);
  EXPECT_FALSE(r.adoptedHeaders);
  EXPECT_EQ(game.game, once);
}

TEST(MergePgn, MatchedMovesTakeOverTheAnnotationsThePgnChanges) {
  struct Notes {
    std::optional<int> nag, nag2;
    std::optional<std::string> before, after;
  };
  struct Case {
    std::string name;
    Notes stored, pasted, expected;
    bool updated;
  };
  // stored, pasted and expected hold nag, nag2, the before-comment and the after-comment, in that
  // order; an unset pasted value leaves the stored one.
  const Case cases[] = {
      {"nothing pasted", {1, 16, "b", "a"}, {}, {1, 16, "b", "a"}, false},
      {"same values", {1, 16, "b", "a"}, {1, 16, "b", "a"}, {1, 16, "b", "a"}, false},
      {"new after-comment", {1, 16, "b", "a"}, {{}, {}, {}, "other"}, {1, 16, "b", "other"}, true},
      {"new NAGs", {}, {3, 14, {}, {}}, {3, 14, {}, {}}, true},
      {"before-comment on a bare move", {}, {{}, {}, "idea", {}}, {{}, {}, "idea", {}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Builder game;
    MoveNode& e4 = game.at(game.line(NoNode, "e2e4")[0]);
    e4.nag = c.stored.nag;
    e4.nag2 = c.stored.nag2;
    e4.commentBefore = c.stored.before;
    e4.commentAfter = c.stored.after;
    Builder pgn;
    MoveNode& pasted = pgn.at(pgn.line(NoNode, "e2e4")[0]);
    pasted.nag = c.pasted.nag;
    pasted.nag2 = c.pasted.nag2;
    pasted.commentBefore = c.pasted.before;
    pasted.commentAfter = c.pasted.after;

    const auto r = merged(merge_pgn(game.game, pgn.game, std::nullopt, game.ids()));
    EXPECT_EQ(r.updated, c.updated ? 1 : 0);
    EXPECT_EQ(r.matched, c.updated ? 0 : 1);
    // The game has only e4, so nodes[0] is that move.
    const MoveNode& after = game.game.nodes[0];
    EXPECT_EQ(after.nag, c.expected.nag);
    EXPECT_EQ(after.nag2, c.expected.nag2);
    EXPECT_EQ(after.commentBefore, c.expected.before);
    EXPECT_EQ(after.commentAfter, c.expected.after);
  }
}

TEST(MergePgn, MovesMatchWithoutLookingAtEnPassant) {
  Builder game;
  game.line(NoNode, "e2e4");
  Builder pgn;
  MoveNode& e4 = pgn.at(pgn.line(NoNode, "e2e4")[0]);
  // The PGN's key keeps an en passant square that the game's key lacks; the loose keys still
  // match.
  e4.fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3";
  const auto r = merged(merge_pgn(game.game, pgn.game, std::nullopt, game.ids()));
  EXPECT_EQ(r.created, 0);
  EXPECT_EQ(r.matched, 1);
}

TEST(MergePgn, NewMovesCarryThePgnAnnotationsButNoDrawingsOrTags) {
  Builder pgn;
  MoveNode& e4 = pgn.at(pgn.line(NoNode, "e2e4")[0]);
  e4.nag = 1;
  e4.nag2 = 14;
  e4.commentBefore = "before";
  e4.commentAfter = "after";
  e4.cbAnnotations = CbAnnotations{};
  e4.cbAnnotations->clk = 5400;
  e4.cbAnnotations->nag3 = 36;
  e4.cbAnnotations->eval = Eval{20, std::nullopt};
  e4.cbAnnotations->arrows = {{"e2", "e4", "G"}};
  e4.boardAnnotations = BoardAnnotations{{{"d2", "d4", "#eb4034"}}, {}, {}};
  e4.tags = {7};
  Builder game;
  merged(merge_pgn(game.game, pgn.game, std::nullopt, game.ids()));

  const MoveNode& n = game.game.nodes.at(0);
  EXPECT_EQ(n.nag, 1);
  EXPECT_EQ(n.nag2, 14);
  EXPECT_EQ(n.commentBefore, "before");
  EXPECT_EQ(n.commentAfter, "after");
  CbAnnotations kept;
  kept.clk = 5400;
  kept.nag3 = 36;
  // Only the clock and the third NAG of the command annotations survive; the eval and arrows are
  // dropped, as are the drawings and tags checked next.
  EXPECT_EQ(n.cbAnnotations, kept);
  EXPECT_EQ(n.boardAnnotations, std::nullopt);
  EXPECT_TRUE(n.tags.empty());
}

TEST(MergePgn, NewSiblingsFollowTheHighestExistingOrder) {
  struct Case {
    std::string pastedAfterE4;  // replies to 1.e4, each a sibling in the PGN
    std::string kidsOfE4;
  };
  const Case cases[] = {
      // 1…e5 matches; the new moves keep their PGN rank behind the old siblings.
      {"e7e5 e7e6 d7d5", "e5:0* c5:1 e6:3 d5:4"},
      {"c7c6 d7d6", "e5:0* c5:1 c6:2 d6:3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pastedAfterE4);
    Builder game;
    const NodeId e4 = game.line(NoNode, "e2e4 e7e5")[0];
    game.line(e4, "c7c5");
    Builder pgn;
    const NodeId pasted_e4 = pgn.line(NoNode, "e2e4")[0];
    std::istringstream replies{c.pastedAfterE4};
    // Each reply is its own line from the PGN's e4, so the replies are siblings ranked in the
    // order given.
    for (std::string uci; replies >> uci;) pgn.line(pasted_e4, uci);

    merged(merge_pgn(game.game, pgn.game, std::nullopt, game.ids()));
    EXPECT_EQ(kids(game.game, e4), c.kidsOfE4);
    EXPECT_EQ(tree_faults(game.game), std::vector<std::string>{});
  }
}

TEST(MergePgn, ContinuesTheMainLineAtItsEnd) {
  Builder game;
  const auto main = game.line(NoNode, "e2e4 e7e5");
  merged(merge_pgn(game.game, open_game_pgn().game, std::nullopt, game.ids()));
  // e5 had no children, so Nf3 becomes its first child, on the main line.
  EXPECT_EQ(kids(game.game, main[1]), "Nf3:0*");
  // The PGN's c5 has rank 1 behind the matched e5 and lands at 0 + 1 + 1 = 2, leaving 1 unused.
  EXPECT_EQ(kids(game.game, main[0]), "e5:0* c5:2");
}

TEST(MergePgn, AtAnAnchorMergesWhatFollowsItsPosition) {
  struct Case {
    std::string name;
    std::optional<std::string> fen;
    std::string moves;
  };
  const Case cases[] = {
      {"same moves", std::nullopt, "d2d4 g8f6 c2c4 e7e6 b1c3 f8b4 e2e3 e8g8"},
      {"transposed", std::nullopt, "c2c4 e7e6 b1c3 g8f6 d2d4 f8b4 e2e3 e8g8"},
      // Numbered from 1 in the PGN, continued from the anchor's number.
      {"from the anchor position", AfterBb4, "e2e3 e8g8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Builder game;
    // The anchor is 3... Bb4; each case must add exactly 4. e3 and 4... O-O below it.
    const NodeId bb4 = game.line(NoNode, "d2d4 g8f6 c2c4 e7e6 b1c3 f8b4").back();
    Builder pgn(c.fen);
    pgn.line(NoNode, c.moves);

    // In the first two cases the PGN starts at the standard position, so merging starts below the
    // PGN move reaching the anchor's position, and the moves before it are neither matched nor
    // created.
    const auto r = merged(merge_pgn(game.game, pgn.game, bb4, game.ids()));
    EXPECT_EQ(r.created, 2);
    EXPECT_EQ(r.matched, 0);
    EXPECT_EQ(main_line(game.game), "1.d4 1...Nf6 2.c4 2...e6 3.Nc3 3...Bb4 4.e3 4...O-O");
    EXPECT_EQ(tree_faults(game.game), std::vector<std::string>{});
  }
}

TEST(MergePgn, AnchorSearchPrefersTheMainLine) {
  // 1.Nf3 (1.d4 Nf6 2.Nf3 e6) 1…Nf6 2.d4 d5 in reading order: both 2.Nf3 and
  // 2.d4 reach the anchor position.
  Builder pgn;
  // Reading order: 1. Nf3 is id 1 and the root's first child, so it is on the main line; the 1. d4
  // line follows as a side line, with its 2. Nf3 at id 4.
  const NodeId nf3 = pgn.line(NoNode, "g1f3")[0];
  pgn.line(NoNode, "d2d4 g8f6 g1f3 e7e6");
  // Below 1. Nf3 come ids 6 to 8, with 2. d4 at id 7 on the main line.
  pgn.line(nf3, "g8f6 d2d4 d7d5");
  Builder game;
  const NodeId anchor = game.line(NoNode, "d2d4 g8f6 g1f3").back();

  // Ids 4 and 7 both reach the anchor; id 7 is on the main line and wins although it comes later,
  // so only d5 is created and e6 is not.
  const auto r = merged(merge_pgn(game.game, pgn.game, anchor, game.ids()));
  EXPECT_EQ(r.created, 1);
  EXPECT_EQ(kids(game.game, anchor), "d5:0*");
}

TEST(MergePgn, AdoptsAnotherStartingPositionOnlyWithoutMoves) {
  const std::string late = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 12";
  struct Case {
    std::string name;
    std::optional<std::string> gameFen, pgnFen, expectedFen;
    std::string mainLine;
  };
  const Case cases[] = {
      {"custom position pasted", std::nullopt, AfterBb4, AfterBb4, "1.e3"},
      {"standard start pasted", AfterBb4, std::nullopt, std::nullopt, "1.e4"},
      // The same position: the game keeps its counters and numbers on from them.
      {"same position, other counters", late, std::nullopt, late, "12.e4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Builder game(c.gameFen);
    Builder pgn(c.pgnFen);
    // A set-up PGN plays e3, a PGN from the standard start plays e4.
    pgn.line(NoNode, c.pgnFen ? "e2e3" : "e2e4");
    merged(merge_pgn(game.game, pgn.game, std::nullopt, game.ids()));
    // The blank game takes the PGN's start when it differs, even unsetting it for the standard
    // start; when only the counters differ it keeps its own, and a shift of 11 numbers e4 as move
    // 12.
    EXPECT_EQ(game.game.header.startingFen, c.expectedFen);
    EXPECT_EQ(main_line(game.game), c.mainLine);
    EXPECT_EQ(tree_faults(game.game), std::vector<std::string>{});
  }
}

TEST(MergePgn, StartingCommentOnlyFillsAGap) {
  Builder pgn = open_game_pgn();
  pgn.game.header.startingComment = "pasted";
  const std::optional<std::string> stored[] = {std::nullopt, "mine"};
  for (const auto& comment : stored) {
    Builder game;
    game.line(NoNode, "e2e4");
    game.game.header.startingComment = comment;
    merged(merge_pgn(game.game, pgn.game, std::nullopt, game.ids()));
    // A comment already stored is kept; only an unset one takes the PGN's.
    EXPECT_EQ(game.game.header.startingComment, comment.value_or("pasted"));
  }
}

TEST(MergePgn, RefusalsLeaveTheGameAlone) {
  Builder game;
  const NodeId e4 = game.line(NoNode, "e2e4").back();
  const Builder empty;
  const Builder open = open_game_pgn();
  Builder elsewhere(AfterBb4);
  elsewhere.line(NoNode, "e2e3");
  struct Case {
    std::string name;
    const Game& pgn;
    std::optional<NodeId> anchor;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"no moves", empty.game, std::nullopt, 400, "no moves"},
      {"unknown anchor", open.game, 999, 404, "no node 999"},
      {"anchor position missing", elsewhere.game, e4, 400, "current position does not occur"},
      {"other start", elsewhere.game, std::nullopt, 400, "starts from another position"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Game before = game.game;
    const auto r = merge_pgn(game.game, c.pgn, c.anchor, game.ids());
    ASSERT_TRUE(std::holds_alternative<OpError>(r));
    EXPECT_EQ(std::get<OpError>(r).status, c.status);
    EXPECT_NE(std::get<OpError>(r).message.find(c.message), std::string::npos) << std::get<OpError>(r).message;
    // Each refusal must leave the game equal to the copy taken before the call.
    EXPECT_EQ(game.game, before);
  }
}

}  // namespace
}  // namespace qm
