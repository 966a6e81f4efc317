// One game against the real server and database: reading it, every node operation, merging
// PGN, share links, self-reviews, copies and clock times turned into text.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <tuple>

#include "api_checks.hpp"
#include "auth/crypto.hpp"
#include "http_client.hpp"
#include "server_process.hpp"

namespace qm::test {
namespace {

// One server for every test in the file, started on first use. The tests register distinct names,
// so they can share its database.
ServerProcess& server() {
  static ServerProcess s;
  return s;
}

// body defaults to null for requests that send none.
HttpResponse call(const std::string& method, const std::string& path, const std::string& token, const Json& body = nullptr) {
  return api_call(server(), method, path, token, body);
}

Person person(const std::string& name) { return register_person(server(), name); }

// Creates a collection and returns its id; uses defaults to an empty array.
std::string collection(const Person& p, const std::string& name, const Json& uses = Json::array()) {
  return ok(call("POST", "/collections", p.token, {{"name", name}, {"uses", uses}}), 201)["id"];
}

void grant(const Person& owner, const std::string& col, const Person& to, const std::string& role) {
  ok(call("POST", "/collections/" + col + "/access", owner.token, {{"username", to.username}, {"role", role}}));
}

// A new game in the collection holding the moves of `pgn` (none when empty).
std::string game_in(const Person& p, const std::string& col, const std::string& pgn = "") {
  // Every game gets the same pair of player names, which later checks on white rely on.
  const Json players = {{"white", "Carlsen, Magnus"}, {"black", "Anand, Viswanathan"}};
  std::string id = ok(call("POST", "/collections/" + col + "/games", p.token, players), 201)["id"];
  // The moves go in through merge-pgn, so these tests read trees built the same way the merge
  // tests build them.
  if (!pgn.empty()) ok(call("POST", "/games/" + id + "/merge-pgn", p.token, {{"pgn", pgn}}));
  return id;
}

Json moves(const Person& p, const std::string& game) { return ok(call("GET", "/games/" + game + "/moves", p.token)); }

// The node reached by playing the SAN moves from the start, each the first child with that SAN.
Json at(const Json& nodes, const std::string& path) {
  Json parent = nullptr;
  std::istringstream in(path);
  for (std::string san; in >> san;) {
    Json found;
    for (const auto& n : nodes)
      if (n["parentId"] == (parent.is_null() ? Json() : parent["id"]) && n["moveSan"] == san &&
          (found.is_null() || n["orderIndex"] < found["orderIndex"]))
        found = n;
    if (found.is_null()) {
      ADD_FAILURE() << "no " << san << " in " << path;
      return Json::object();
    }
    parent = found;
  }
  return parent;
}

std::string id_at(const Json& nodes, const std::string& path) { return at(nodes, path)["id"]; }

// (SAN, orderIndex, isMainLine) of each child of the node at `path` ("" for the root moves), in order.
std::vector<std::tuple<std::string, int, bool>> children(const Json& nodes, const std::string& path) {
  // An empty path selects the root moves. The result is sorted by orderIndex, so the Kids
  // comparisons below also check the order.
  Json parent = path.empty() ? Json() : at(nodes, path)["id"];
  std::vector<std::tuple<std::string, int, bool>> out;
  for (const auto& n : nodes)
    if (n["parentId"] == parent) out.emplace_back(n["moveSan"], n["orderIndex"], n["isMainLine"]);
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return std::get<1>(a) < std::get<1>(b); });
  return out;
}

using Kids = std::vector<std::tuple<std::string, int, bool>>;

// The nodes' SAN in main-line order.
std::string main_line(const Json& nodes) {
  std::string line;
  Json parent;
  // more becomes true only when a main-line child is found, so the loop ends after the last
  // main-line move.
  for (bool more = true; more;) {
    more = false;
    for (const auto& n : nodes)
      if (n["parentId"] == parent && n["isMainLine"] == true) {
        if (!line.empty()) line += ' ';
        line += n["moveSan"].get<std::string>();
        parent = n["id"];
        more = true;
        break;
      }
  }
  return line;
}

// One game with a starting comment, a NAG, a side line and a clock annotation, all read back by a
// reader of the collection.
TEST(GamesRead, HeaderNodesAndPgnOfOneGame) {
  Person owner = person("read-owner"), reader = person("read-reader");
  std::string col = collection(owner, "White repertoire", {"repertoire_white"});
  grant(owner, col, reader, "reader");
  std::string game = game_in(owner, col, "{Start} 1. e4 $1 {best by test} e5 (1... c5 $2) 2. Nf3 {[%clk 1:30:00]} Nc6 *");

  Json h = ok(call("GET", "/games/" + game, reader.token));
  EXPECT_EQ(h["id"], game);
  EXPECT_EQ(h["databaseId"], col);
  EXPECT_EQ(h["white"], "Carlsen, Magnus");
  EXPECT_EQ(h["moveCount"], 2);  // four main-line plies
  EXPECT_EQ(h["startingComment"], "Start");
  EXPECT_EQ(h["role"], "reader");
  EXPECT_EQ(h["databaseName"], "White repertoire");
  EXPECT_EQ(h["isRepertoireWhite"], true);
  EXPECT_EQ(h["isModel"], false);
  // Fields without a value must be present as null, not left out.
  for (const char* none : {"whiteFideId", "whitePlayerId", "blackPlayerId", "startingFen", "sourceFile", "importedAt", "historyYear", "snapshot"})
    EXPECT_TRUE(h.contains(none) && h[none].is_null()) << none;

  Json nodes = moves(reader, game);
  // Four main-line plies plus the c5 side line.
  ASSERT_EQ(nodes.size(), 5u);
  Json e4 = at(nodes, "e4"), c5 = at(nodes, "e4 c5"), nf3 = at(nodes, "e4 e5 Nf3");
  EXPECT_TRUE(e4["parentId"].is_null());
  EXPECT_EQ(e4["fen"], "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -");
  // fenHash is the SHA-256 hex of the fen text as stored, which has no move counters.
  EXPECT_EQ(e4["fenHash"], auth::sha256_hex(e4["fen"].get<std::string>()));
  EXPECT_EQ(e4["moveUci"], "e2e4");
  EXPECT_EQ(e4["nag"], 1);
  EXPECT_EQ(e4["commentAfter"], "best by test");
  EXPECT_EQ(c5["parentId"], e4["id"]);
  EXPECT_EQ(c5["isMainLine"], false);
  // A side line has orderIndex 1 under its parent; the main move has 0.
  EXPECT_EQ(c5["orderIndex"], 1);
  EXPECT_EQ(c5["isWhiteMove"], false);
  EXPECT_EQ(nf3["moveNumber"], 2);
  // The clock 1:30:00 is stored as seconds: 1·3600 + 30·60 = 5400.
  EXPECT_EQ(nf3["cbAnnotations"], Json({{"clk", 5400}}));
  EXPECT_TRUE(nf3["boardAnnotations"].is_null());
  EXPECT_EQ(nf3["tags"], Json::array());

  HttpResponse pgn = call("GET", "/games/" + game + "/pgn", reader.token);
  EXPECT_EQ(pgn.status, 200);
  EXPECT_EQ(pgn.headers["content-type"], "application/x-chess-pgn");
  EXPECT_NE(pgn.body.find("[White \"Carlsen, Magnus\"]"), std::string::npos) << pgn.body;
  // After a comment, the export restates the move number as "1... e5".
  EXPECT_NE(pgn.body.find("{ Start } 1. e4 $1 { best by test } 1... e5 (1... c5 $2) 2. Nf3 { [%clk 1:30:00]"), std::string::npos) << pgn.body;

  // The derived columns of the game list follow the tree.
  auto facts = sql_on(server(), "SELECT ply_count, variant_move_count, has_comments FROM games WHERE id = $1", {game});
  EXPECT_EQ(facts.int64(0, 0), 4);
  EXPECT_EQ(facts.int64(0, 1), 1);
  EXPECT_TRUE(facts.boolean(0, 2));
}

// Two games are parsed and returned without storing them. The first starts from a FEN; the second
// starts from the standard position, reported as an empty rootFen.
TEST(GamesRead, OpenPgnParsesWithoutStoring) {
  Person p = person("open-pgn");
  const std::string text =
      "[White \"A\"]\n[Black \"B\"]\n[FEN \"8/8/8/4k3/8/8/4P3/4K3 w - - 0 1\"]\n\n1. e4 Kd6 (1... Ke6 $1) 2. Kd2 1-0\n\n"
      "[White \"C\"]\n\n{Second} 1. d4 *\n";
  Json games = ok(call("POST", "/open-pgn", p.token, {{"pgn", text}}))["games"];
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0]["white"], "A");
  EXPECT_EQ(games[0]["rootFen"], "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1");
  EXPECT_EQ(games[1]["rootFen"], "");
  EXPECT_EQ(games[1]["startingComment"], "Second");
  const Json& nodes = games[0]["nodes"];
  ASSERT_EQ(nodes.size(), 4u);
  // tempIds number the nodes from 1 and root moves have a null parentTempId. fenAfter, like the
  // stored fen, leaves out the move counters.
  EXPECT_EQ(nodes[0], Json({{"tempId", 1}, {"parentTempId", nullptr}, {"san", "e4"}, {"uci", "e2e4"},
                            {"fenAfter", "8/8/8/4k3/4P3/8/8/4K3 b - -"}, {"fenHash", auth::sha256_hex("8/8/8/4k3/4P3/8/8/4K3 b - -")},
                            {"moveNumber", 1}, {"isWhiteMove", true}, {"isMainLine", true}, {"orderIndex", 0}, {"nag", nullptr},
                            {"nag2", nullptr}, {"commentBefore", nullptr}, {"commentAfter", nullptr}, {"cbAnnotations", nullptr}}));
  // The order is e4, Kd6, Ke6, Kd2, so nodes[2] is the Ke6 side line under e4, whose tempId is 1.
  EXPECT_EQ(nodes[2]["parentTempId"], 1);
  EXPECT_EQ(nodes[2]["san"], "Ke6");
  EXPECT_EQ(nodes[2]["orderIndex"], 1);
  EXPECT_EQ(nodes[2]["nag"], 1);

  expect_error(call("POST", "/open-pgn", "", {{"pgn", text}}), 401);
  expect_error(call("POST", "/open-pgn", p.token, {{"pgn", "  "}}), 400, "bad_request");
  // 2 << 20 = 2097152 characters, above the accepted size: 413.
  expect_error(call("POST", "/open-pgn", p.token, {{"pgn", std::string(2 << 20, 'x')}}), 413, "payload_too_large");
  // Text with no game yields an empty list, not an error.
  EXPECT_EQ(ok(call("POST", "/open-pgn", p.token, {{"pgn", "no chess here"}}))["games"], Json::array());
}

TEST(GamesRoles, ReadersMayNotWriteStrangersSeeNothingUnknownNodesAreNotFound) {
  Person owner = person("roles-owner"), reader = person("roles-reader"), editor = person("roles-editor"), stranger = person("roles-stranger");
  std::string col = collection(owner, "Roles");
  grant(owner, col, reader, "reader");
  std::string game = game_in(owner, col, "1. e4 e5 *");
  std::string e4 = id_at(moves(owner, game), "e4");
  const std::string g = "/games/" + game;

  // Every writing route, each with a body an editor could use. A reader must get 403 and a
  // stranger 404 on each of them.
  struct Write {
    const char* method;
    std::string path;
    Json body;
  } writes[] = {
      {"POST", g + "/nodes", {{"parentId", nullptr}, {"from", "d2"}, {"to", "d4"}}},
      {"PATCH", g + "/nodes/" + e4, {{"nag", 1}}},
      {"POST", g + "/nodes/" + e4 + "/promote", nullptr},
      {"POST", g + "/nodes/" + e4 + "/truncate", nullptr},
      {"POST", g + "/nodes/" + e4 + "/truncate-before", nullptr},
      {"POST", g + "/nodes/" + e4 + "/replace", {{"from", "d2"}, {"to", "d4"}}},
      {"POST", g + "/nodes/" + e4 + "/tags", {{"tagId", "1"}}},
      {"DELETE", g + "/nodes/" + e4 + "/tags/1", nullptr},
      {"POST", g + "/merge-pgn", {{"pgn", "1. e4 e5 2. Nf3 *"}}},
      {"POST", g + "/clocks-to-text", {{"clockWhite", "W"}, {"clockBlack", "B"}}},
      {"POST", g + "/duplicate", nullptr},
      {"DELETE", g + "/share", nullptr},
      {"DELETE", g + "/nodes/" + e4, nullptr},
  };
  for (const auto& w : writes) {
    expect_error(call(w.method, w.path, reader.token, w.body), 403, "forbidden");
    expect_error(call(w.method, w.path, stranger.token, w.body), 404, "not_found");
  }
  // An editor may do each of them, every one tried on a game of its own.
  grant(owner, col, editor, "editor");
  for (const auto& w : writes) {
    std::string path = w.path;
    // Each write targets a fresh game and that game's own e4, so a truncate or delete in one step
    // cannot spoil the next.
    const std::string fresh = game_in(owner, col, "1. e4 e5 *");
    path.replace(0, g.size(), "/games/" + fresh);
    if (const auto at_node = path.find(e4); at_node != std::string::npos) path.replace(at_node, e4.size(), id_at(moves(owner, fresh), "e4"));
    const HttpResponse r = call(w.method, path, editor.token, w.body);
    if (path.find("/tags") != std::string::npos)
      EXPECT_NE(r.status, 403) << w.method << " " << path << ": " << r.body;  // tag 1 is no tag of the editor's
    else
      EXPECT_LT(r.status, 300) << w.method << " " << path << ": " << r.body;
  }
  for (std::string read : {g, g + "/moves", g + "/pgn", g + "/share", g + "/self-review"}) {
    EXPECT_EQ(call("GET", read, reader.token).status, 200) << read;
    expect_error(call("GET", read, stranger.token), 404, "not_found");
  }
  // None of the refused attempts changed the original two moves.
  EXPECT_EQ(moves(owner, game).size(), 2u);

  // A node this game does not have, whatever the operation.
  for (const auto& [method, tail] : std::vector<std::pair<const char*, std::string>>{
           {"PATCH", ""}, {"DELETE", ""}, {"POST", "/promote"}, {"POST", "/truncate"}, {"POST", "/truncate-before"}, {"POST", "/replace"}})
    expect_error(call(method, g + "/nodes/999999" + tail, owner.token, Json{{"from", "d2"}, {"to", "d4"}}), 404, "not_found");
  expect_error(call("GET", "/games/123456789/moves", owner.token), 404, "not_found");

  // An id written any other way than plain digits names nothing: no move lands at the start for a
  // parent that does not parse, no paste merges without its anchor, no path finds a node.
  const Json before = moves(owner, game);
  // Each form is refused: letters, zero, negatives, a fraction, a boolean, a 19-digit number, a
  // leading zero and a trailing space. In a JSON body this gives 400; in a path, 404.
  for (const Json& bad : {Json("abc"), Json(0), Json("0"), Json(-3), Json("-3"), Json(1.5), Json(true), Json("1234567890123456789"),
                          Json("0" + e4), Json(e4 + " ")}) {
    SCOPED_TRACE(bad.dump());
    expect_error(call("POST", g + "/nodes", owner.token, {{"parentId", bad}, {"from", "d2"}, {"to", "d4"}}), 400, "bad_request");
    expect_error(call("POST", g + "/merge-pgn", owner.token, {{"pgn", "1. d4 *"}, {"anchorNodeId", bad}}), 400, "bad_request");
  }
  for (const std::string& bad : std::vector<std::string>{"abc", "0", "-3", "1.5", "true", "1234567890123456789", "0" + e4})
    expect_error(call("PATCH", g + "/nodes/" + bad, owner.token, {{"nag", 1}}), 404, "not_found");
  for (const std::string& bad : std::vector<std::string>{"abc", "0", "-3", "1.5", "0" + game}) expect_error(call("GET", "/games/" + bad + "/moves", owner.token), 404, "not_found");
  for (const std::string& bad : std::vector<std::string>{"abc", "0", "-3", "1.5", "0" + col}) {
    expect_error(call("GET", "/collections/" + bad + "/games", owner.token), 404, "not_found");
    expect_error(call("POST", g + "/copy-to/" + bad, owner.token, Json::object()), 404, "not_found");
  }
  // The tree is unchanged by all the refused calls above.
  EXPECT_EQ(moves(owner, game), before);
}

TEST(GamesNodes, AddMoveCreatesOrFindsAndAnnotateKeepsItsShapes) {
  Person owner = person("nodes-owner");
  std::string col = collection(owner, "Nodes");
  std::string game = game_in(owner, col, "1. e4 e5 *");
  const std::string g = "/games/" + game;
  std::string e5 = id_at(moves(owner, game), "e4 e5");

  // If e5's id is "42", Nf3 must come back as "43"; ids travel as decimal strings.
  Json nf3 = ok(call("POST", g + "/nodes", owner.token, {{"parentId", e5}, {"from", "g1"}, {"to", "f3"}}));
  EXPECT_EQ(nf3["created"], true);
  EXPECT_EQ(nf3["id"], std::to_string(std::stoll(e5) + 1));  // the next id of this game
  EXPECT_EQ(nf3["moveSan"], "Nf3");
  EXPECT_EQ(nf3["isMainLine"], true);
  EXPECT_EQ(nf3["moveNumber"], 2);

  // The same move again finds the existing node, with created false and the same id.
  Json again = ok(call("POST", g + "/nodes", owner.token, {{"parentId", e5}, {"from", "g1"}, {"to", "f3"}}));
  EXPECT_EQ(again["created"], false);
  EXPECT_EQ(again["id"], nf3["id"]);
  // duplicate true forces a second Nf3, added as a side line at orderIndex 1.
  Json repeat = ok(call("POST", g + "/nodes", owner.token, {{"parentId", e5}, {"from", "g1"}, {"to", "f3"}, {"duplicate", true}}));
  EXPECT_EQ(repeat["created"], true);
  EXPECT_EQ(repeat["orderIndex"], 1);
  EXPECT_EQ(repeat["isMainLine"], false);
  // A root d4 beside the existing e4 becomes a side line.
  Json promo = ok(call("POST", g + "/nodes", owner.token, {{"parentId", nullptr}, {"from", "d2"}, {"to", "d4"}}));
  EXPECT_TRUE(promo["parentId"].is_null());
  EXPECT_EQ(promo["isMainLine"], false);

  // The king cannot go from e1 to e3, parent 999999 does not exist, and e9 is not a square.
  expect_error(call("POST", g + "/nodes", owner.token, {{"parentId", e5}, {"from", "e1"}, {"to", "e3"}}), 400, "illegal");
  expect_error(call("POST", g + "/nodes", owner.token, {{"parentId", "999999"}, {"from", "e2"}, {"to", "e4"}}), 400);
  expect_error(call("POST", g + "/nodes", owner.token, {{"from", "e2"}, {"to", "e9"}}), 400, "bad_request");

  const std::string node = g + "/nodes/" + nf3["id"].get<std::string>();
  // clk and nag3 are stored in cbAnnotations, while commentColors is kept inside boardAnnotations,
  // as the checks below show.
  ok(call("PATCH", node, owner.token,
          {{"nag", 3}, {"commentAfter", "the main move"}, {"clk", 3600}, {"nag3", 36}, {"commentColors", {{"after", "#22c55e"}}},
           {"boardAnnotations", {{"arrows", {{"g1", "f3", "#34c759"}}}, {"squares", {{"e5", "#eb4034"}}}}}}));
  // Drawings replaced by null keep the comment colour; an empty comment stores null.
  Json patched = ok(call("PATCH", node, owner.token, {{"commentBefore", ""}, {"boardAnnotations", nullptr}, {"clk", nullptr}}));
  EXPECT_EQ(patched["nag"], 3);
  EXPECT_TRUE(patched["commentBefore"].is_null());
  // clk null removes the clock and keeps nag3.
  EXPECT_EQ(patched["cbAnnotations"], Json({{"nag3", 36}}));
  EXPECT_EQ(patched["boardAnnotations"], Json({{"arrows", Json::array()}, {"squares", Json::object()}, {"commentColors", {{"after", "#22c55e"}}}}));
  ok(call("PATCH", node, owner.token, {{"boardAnnotations", {{"arrows", {{"g1", "f3", "#34c759"}}}}}}));
  Json stored = at(moves(owner, game), "e4 e5 Nf3");
  EXPECT_EQ(stored["boardAnnotations"]["arrows"], Json({{"g1", "f3", "#34c759"}}));
  EXPECT_EQ(stored["commentAfter"], "the main move");
  // Refused: nag 0, a negative clock, a colour name instead of a hex colour, and a string for the
  // drawing object.
  for (const Json& bad : {Json{{"nag", 0}}, Json{{"clk", -5}}, Json{{"commentColors", {{"after", "green"}}}}, Json{{"boardAnnotations", "arrows"}}})
    expect_error(call("PATCH", node, owner.token, bad), 400, "bad_request");

  // Move tags: only one's own go on a move, and the node shows them as records.
  Person other = person("nodes-other");
  std::string mine = ok(call("POST", "/tags", owner.token, {{"name", "Key move"}, {"color", "#ef4444"}}), 201)["id"];
  std::string theirs = ok(call("POST", "/tags", other.token, {{"name", "Theirs"}}), 201)["id"];
  ok(call("POST", node + "/tags", owner.token, {{"tagId", mine}}));
  // Tagging twice is accepted and still leaves one tag on the move, as the next check shows.
  ok(call("POST", node + "/tags", owner.token, {{"tagId", mine}}));
  expect_error(call("POST", node + "/tags", owner.token, {{"tagId", theirs}}), 400, "unknown_tag");
  EXPECT_EQ(at(moves(owner, game), "e4 e5 Nf3")["tags"], Json({{{"id", mine}, {"name", "Key move"}, {"color", "#ef4444"}}}));
  // Counted per tagged move, and the game list finds the game by it.
  const std::string e4 = at(moves(owner, game), "e4")["id"];
  ok(call("POST", "/games/" + game + "/nodes/" + e4 + "/tags", owner.token, {{"tagId", mine}}));
  game_in(owner, col, "1. d4 *");  // untagged: the filter leaves it out
  // usageCount 2 because Nf3 and e4 each carry the tag.
  EXPECT_EQ(ok(call("GET", "/tags", owner.token))[0]["usageCount"], 2);
  const Json tagged = ok(call("GET", "/collections/" + col + "/games?tagId=" + mine, owner.token));
  ASSERT_EQ(tagged["games"].size(), 1u) << tagged;
  EXPECT_EQ(tagged["games"][0]["id"], game);
  ok(call("DELETE", node + "/tags/" + mine, owner.token));
  EXPECT_EQ(at(moves(owner, game), "e4 e5 Nf3")["tags"], Json::array());
  // Untagging Nf3 leaves 1. The other user's tag was never placed.
  EXPECT_EQ(ok(call("GET", "/tags", owner.token))[0]["usageCount"], 1);
  EXPECT_EQ(ok(call("GET", "/tags", other.token))[0]["usageCount"], 0);
}

TEST(GamesNodes, PromoteAndDeleteReorderSiblingsAndMoveTheMainLine) {
  Person owner = person("order-owner");
  std::string col = collection(owner, "Order");
  // e4 has three replies: e5 is main, then c5 and e6 are side lines.
  std::string game = game_in(owner, col, "1. e4 e5 (1... c5 2. Nf3) (1... e6 2. d4 d5) 2. Nf3 *");
  const std::string g = "/games/" + game;

  Json r = ok(call("POST", g + "/nodes/" + id_at(moves(owner, game), "e4 e6") + "/promote", owner.token));
  EXPECT_EQ(r, Json({{"ok", true}, {"alreadyMain", false}}));
  Json nodes = moves(owner, game);
  // Promoting e6 puts it at 0 and moves the others down one place in their old order: e5 to 1, c5
  // to 2.
  EXPECT_EQ(children(nodes, "e4"), (Kids{{"e6", 0, true}, {"e5", 1, false}, {"c5", 2, false}}));
  EXPECT_EQ(main_line(nodes), "e4 e6 d4 d5");
  // The old main line under e5 loses its main-line mark.
  EXPECT_EQ(at(nodes, "e4 e5 Nf3")["isMainLine"], false);
  EXPECT_EQ(ok(call("POST", g + "/nodes/" + id_at(nodes, "e4 e6") + "/promote", owner.token))["alreadyMain"], true);

  // Deleting e6 also removes d4 and d5 under it. The 8 nodes become 5, the siblings are renumbered
  // 0 and 1, and e5 is main again.
  r = ok(call("DELETE", g + "/nodes/" + id_at(nodes, "e4 e6"), owner.token));
  EXPECT_EQ(r, Json({{"ok", true}, {"parentId", id_at(nodes, "e4")}}));
  nodes = moves(owner, game);
  EXPECT_EQ(children(nodes, "e4"), (Kids{{"e5", 0, true}, {"c5", 1, false}}));
  EXPECT_EQ(main_line(nodes), "e4 e5 Nf3");
  EXPECT_EQ(nodes.size(), 5u);
  // Deleting the root move empties the tree and reports a null parent.
  EXPECT_TRUE(ok(call("DELETE", g + "/nodes/" + id_at(nodes, "e4"), owner.token))["parentId"].is_null());
  EXPECT_EQ(moves(owner, game), Json::array());
}

TEST(GamesNodes, TrimFromAndUpToANode) {
  Person owner = person("trim-owner");
  std::string col = collection(owner, "Trim");
  std::string game = game_in(owner, col, "1. e4 e5 2. Nf3 {after Nf3} Nc6 {the end} (2... d6 {Philidor}) 3. Bb5 *");
  const std::string g = "/games/" + game;
  Json nodes = moves(owner, game);

  // The main continuation's last comment comes along; a side line's does not count.
  Json r = ok(call("POST", g + "/nodes/" + id_at(nodes, "e4 e5") + "/truncate", owner.token));
  // Four nodes go: Nf3, Nc6, d6 and Bb5. Of "after Nf3" and "the end" on the main continuation,
  // the later one moves up to e5.
  EXPECT_EQ(r, Json({{"ok", true}, {"deleted", 4}, {"comment", "the end"}, {"commentMoved", true}}));
  EXPECT_EQ(at(moves(owner, game), "e4 e5")["commentAfter"], "the end");
  // Truncating again has nothing left to delete.
  r = ok(call("POST", g + "/nodes/" + id_at(nodes, "e4 e5") + "/truncate", owner.token));
  EXPECT_EQ(r["deleted"], 0);

  game = game_in(owner, col, "1. e4 e5 2. Nf3 {after Nf3} Nc6 (2... d6) 3. Bb5 a6 *");
  nodes = moves(owner, game);
  // Deletes the 4 nodes before Nc6, which are e4, e5, Nf3 and the sibling d6; Nc6 becomes a root
  // move.
  r = ok(call("POST", "/games/" + game + "/nodes/" + id_at(nodes, "e4 e5 Nf3 Nc6") + "/truncate-before", owner.token));
  // The new start is the position before Nc6, black to move, with its counters reset to "0 1".
  const std::string start = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 1";
  EXPECT_EQ(r, Json({{"ok", true}, {"deleted", 4}, {"commentMoved", true}, {"startingFen", start}}));
  nodes = moves(owner, game);
  EXPECT_EQ(main_line(nodes), "Nc6 Bb5 a6");
  Json nc6 = at(nodes, "Nc6");
  // Numbering restarts: Nc6 is black's move 1 and Bb5 white's move 2.
  EXPECT_EQ(nc6["moveNumber"], 1);
  EXPECT_EQ(nc6["isWhiteMove"], false);
  // Nf3's comment, whose move is gone, moves before Nc6.
  EXPECT_EQ(nc6["commentBefore"], "after Nf3");
  EXPECT_EQ(at(nodes, "Nc6 Bb5")["moveNumber"], 2);
  EXPECT_EQ(ok(call("GET", "/games/" + game, owner.token))["startingFen"], start);
  EXPECT_EQ(sql_on(server(), "SELECT starting_fen FROM games WHERE id = $1", {game}).text(0, 0), start);
}

// An id once given never names another move: not after a delete, a trim, a replace or a merge,
// not in a copy. An edit naming a gone move is 404 and touches nothing.
TEST(GamesNodes, AnIdOnceGivenNeverNamesAnotherMove) {
  Person owner = person("ids-owner");
  std::string col = collection(owner, "Ids");
  std::string game = game_in(owner, col, "1. e4 e5 2. Bc4 *");
  // Every id seen in this test, in the game and in its copy.
  std::set<std::string> given;
  auto note_all = [&](const std::string& of) {
    for (const auto& n : moves(owner, of)) given.insert(n["id"].get<std::string>());
  };
  note_all(game);
  // Adds Nc3 after 1.e4 e5 and checks it took a fresh id; an edit naming `gone` finds nothing.
  auto add_after = [&](const std::string& of, const std::string& gone) {
    const std::string path = "/games/" + of;
    const std::string parent = id_at(moves(owner, of), "e4 e5");
    const std::string id = ok(call("POST", path + "/nodes", owner.token, {{"parentId", parent}, {"from", "b1"}, {"to", "c3"}}))["id"];
    EXPECT_FALSE(given.contains(id)) << id;
    given.insert(id);
    // An edit on the gone id must not land on the new Nc3 either, which is why Nc3's NAG stays
    // null.
    expect_error(call("PATCH", path + "/nodes/" + gone, owner.token, {{"nag", 1}}), 404, "not_found");
    expect_error(call("DELETE", path + "/nodes/" + gone, owner.token), 404, "not_found");
    EXPECT_TRUE(at(moves(owner, of), "e4 e5 Nc3")["nag"].is_null());
    return id;
  };
  const std::string g = "/games/" + game;

  const std::string bc4 = id_at(moves(owner, game), "e4 e5 Bc4");
  // The deleted Bc4's id must not come back as Nc3's.
  ok(call("DELETE", g + "/nodes/" + bc4, owner.token));
  std::string nc3 = add_after(game, bc4);

  // Truncating after e5 removes Nc3; the merge then adds Bc4 and Nf6 again, and both must get new
  // ids.
  ok(call("POST", g + "/nodes/" + id_at(moves(owner, game), "e4 e5") + "/truncate", owner.token));
  ok(call("POST", g + "/merge-pgn", owner.token, {{"pgn", "1. e4 e5 2. Bc4 Nf6 *"}}));
  for (const char* line : {"e4 e5 Bc4", "e4 e5 Bc4 Nf6"}) EXPECT_FALSE(given.contains(id_at(moves(owner, game), line))) << line;
  note_all(game);
  EXPECT_EQ(main_line(moves(owner, game)), "e4 e5 Bc4 Nf6");
  nc3 = add_after(game, nc3);

  // After 1.d4 in place of 1.e4, 2.Bc4 is illegal and goes with 2...Nf6; 2.Nc3 stays.
  const std::string nf6 = id_at(moves(owner, game), "e4 e5 Bc4 Nf6");
  ok(call("POST", g + "/nodes/" + id_at(moves(owner, game), "e4") + "/replace", owner.token, {{"from", "d2"}, {"to", "d4"}}));
  // Nf6 went with the branch that became illegal, so its id now finds nothing.
  expect_error(call("PATCH", g + "/nodes/" + nf6, owner.token, {{"nag", 1}}), 404, "not_found");

  // A copy carries the mark with its tree.
  const std::string copy = ok(call("POST", g + "/duplicate", owner.token))["gameId"];
  // The copy is emptied and e4 e5 rebuilt in it; the new ids must still be ones never seen in the
  // original.
  ok(call("POST", "/games/" + copy + "/nodes/" + id_at(moves(owner, copy), "d4") + "/truncate", owner.token));
  const std::string e4 = ok(call("POST", "/games/" + copy + "/nodes", owner.token, {{"parentId", nullptr}, {"from", "e2"}, {"to", "e4"}}))["id"];
  const std::string e5 = ok(call("POST", "/games/" + copy + "/nodes", owner.token, {{"parentId", e4}, {"from", "e7"}, {"to", "e5"}}))["id"];
  EXPECT_FALSE(given.contains(e4) || given.contains(e5)) << e4 << " " << e5;
  // Nf6's id finds nothing in the copy either.
  add_after(copy, nf6);
}

TEST(GamesNodes, ReplaceKeepsWhatStaysLegal) {
  Person owner = person("replace-owner");
  std::string col = collection(owner, "Replace");
  struct Case {
    std::string pgn, node;
    Json move;
    Json answer;  // without nodeId
    std::string line;
  } cases[] = {
      {"1. e4 d5 2. c4 *", "e4", {{"from", "d2"}, {"to", "d4"}}, {{"ok", true}, {"removed", 0}, {"kept", 2}, {"unchanged", false}}, "d4 d5 c4"},
      {"1. e4 e5 2. Bc4 Nc6 (2... Nf6) 3. Nf3 *", "e4", {{"from", "d2"}, {"to", "d4"}},
       {{"ok", true}, {"removed", 4}, {"kept", 1}, {"unchanged", false}}, "d4 e5"},
      {"1. e4 e5 *", "e4", {{"from", "e2"}, {"to", "e4"}}, {{"ok", true}, {"removed", 0}, {"kept", 0}, {"unchanged", true}}, "e4 e5"},
  };
  for (const auto& c : cases) {
    std::string game = game_in(owner, col, c.pgn);
    std::string id = id_at(moves(owner, game), c.node);
    Json answer = c.answer;
    answer["nodeId"] = id;
    EXPECT_EQ(ok(call("POST", "/games/" + game + "/nodes/" + id + "/replace", owner.token, c.move)), answer) << c.pgn;
    EXPECT_EQ(main_line(moves(owner, game)), c.line) << c.pgn;
  }

  std::string game = game_in(owner, col, "1. e4 (1. d4) e5 *");
  Json nodes = moves(owner, game);
  const std::string replace = "/games/" + game + "/nodes/" + id_at(nodes, "e4") + "/replace";
  // 1.d4 is already a sibling, so the replace is refused with 409 and the answer names the
  // existing d4 node.
  HttpResponse taken = call("POST", replace, owner.token, {{"from", "d2"}, {"to", "d4"}});
  expect_error(taken, 409, "sibling_exists");
  EXPECT_EQ(taken.json()["nodeId"], id_at(nodes, "d4"));
  // e2 to e5 is not a legal move.
  expect_error(call("POST", replace, owner.token, {{"from", "e2"}, {"to", "e5"}}), 400, "illegal");
  // Neither refusal changed the tree.
  EXPECT_EQ(moves(owner, game), nodes);
}

TEST(GamesMerge, MatchesWhatExistsAndFindsTheAnchorByPosition) {
  Person owner = person("merge-owner");
  std::string col = collection(owner, "Merge");
  std::string game = game_in(owner, col);
  const std::string pgn = "[Event \"Club\"]\n\n1. e4 e5 (1... c5) 2. Nf3 {develops} *";
  Json first = ok(call("POST", "/games/" + game + "/merge-pgn", owner.token, {{"pgn", pgn}}));
  // Into an empty game: 4 nodes created (e4, e5, c5, Nf3), and the Event header is adopted.
  EXPECT_EQ(first, Json({{"created", 4}, {"updated", 0}, {"matched", 0}, {"adoptedHeaders", true}}));
  EXPECT_EQ(ok(call("GET", "/games/" + game, owner.token))["event"], "Club");
  // The same text again matches all 4 nodes, creates nothing and adopts no headers.
  Json second = ok(call("POST", "/games/" + game + "/merge-pgn", owner.token, {{"pgn", pgn}}));
  EXPECT_EQ(second, Json({{"created", 0}, {"updated", 0}, {"matched", 4}, {"adoptedHeaders", false}}));
  EXPECT_EQ(moves(owner, game).size(), 4u);

  // The pasted game reaches the anchor's position by another move order; only what follows it merges.
  game = game_in(owner, col, "1. d4 Nf6 2. c4 e6 *");
  std::string e6 = id_at(moves(owner, game), "d4 Nf6 c4 e6");
  // The paste reaches e6's position by another order. Only Nc3 and Bb4 follow that position, so 2
  // nodes are created, hung under e6.
  Json r = ok(call("POST", "/games/" + game + "/merge-pgn", owner.token, {{"pgn", "1. c4 e6 2. d4 Nf6 3. Nc3 Bb4 *"}, {"anchorNodeId", e6}}));
  EXPECT_EQ(r["created"], 2);
  Json nodes = moves(owner, game);
  EXPECT_EQ(main_line(nodes), "d4 Nf6 c4 e6 Nc3 Bb4");
  // Numbering follows the tree, so Nc3 is move 3.
  EXPECT_EQ(at(nodes, "d4 Nf6 c4 e6 Nc3")["moveNumber"], 3);
  EXPECT_EQ(at(nodes, "d4 Nf6 c4 e6 Nc3")["parentId"], e6);

  const std::string merge = "/games/" + game + "/merge-pgn";
  // A paste that never reaches the anchor's position gives 400, an unknown anchor 404, and a PGN
  // with no moves 400.
  expect_error(call("POST", merge, owner.token, {{"pgn", "1. e4 e5 *"}, {"anchorNodeId", e6}}), 400);
  expect_error(call("POST", merge, owner.token, {{"pgn", "1. e4 e5 *"}, {"anchorNodeId", "999999"}}), 404, "not_found");
  expect_error(call("POST", merge, owner.token, {{"pgn", "[Event \"Empty\"]\n\n*"}}), 400);
  EXPECT_EQ(moves(owner, game), nodes);
}

// A tiny picture: a JPEG needs no more than its first marker to pass.
std::string jpeg_data_url(const std::string& rest) {
  // The alphabet's URL-safe characters are mapped back and '=' padding is added up to a multiple
  // of 4. For example, jpeg_data_url("") has 4 bytes, which encode to 6 characters, and "==" makes
  // 8.
  std::string b64 = auth::base64url_encode(std::string("\xFF\xD8\xFF\xE0", 4) + rest);
  for (char& c : b64) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (b64.size() % 4) b64 += '=';
  return "data:image/jpeg;base64," + b64;
}

TEST(GamesShare, ALinkShowsTheGameToAnyoneUntilRevoked) {
  Person owner = person("share-owner"), reader = person("share-reader");
  std::string col = collection(owner, "Shared");
  grant(owner, col, reader, "reader");
  std::string game = game_in(owner, col, "1. e4 e5 *");
  const std::string share = "/games/" + game + "/share";
  const Json body = {{"image", jpeg_data_url("board")}, {"fen", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"}};

  // With no link yet, the token is null.
  EXPECT_TRUE(ok(call("GET", share, reader.token))["token"].is_null());
  // A reader may see the link but not create one.
  expect_error(call("POST", share, reader.token, body), 403);
  std::string token = ok(call("POST", share, owner.token, body))["token"];
  EXPECT_EQ(token.size(), 22u);
  // Posting again returns the existing token rather than a new one.
  EXPECT_EQ(ok(call("POST", share, owner.token, body))["token"], token);
  EXPECT_EQ(ok(call("GET", share, reader.token))["token"], token);

  // The shared view needs no sign-in and shows the game with role reader.
  Json shown = ok(call("GET", "/shared/" + token, ""));
  EXPECT_EQ(shown["game"]["role"], "reader");
  EXPECT_EQ(shown["game"]["id"], game);
  EXPECT_EQ(shown["nodes"].size(), 2u);
  HttpResponse image = call("GET", "/shared/" + token + "/image", "");
  EXPECT_EQ(image.headers["content-type"], "image/jpeg");
  // The image comes back as exactly the bytes sent.
  EXPECT_EQ(image.body, std::string("\xFF\xD8\xFF\xE0", 4) + "board");

  // A PNG is refused, and so is a body without its fen.
  for (const Json& bad : {Json{{"image", "data:image/png;base64,iVBORw0KGgo="}, {"fen", "x"}}, Json{{"image", jpeg_data_url("")}}})
    expect_error(call("POST", share, owner.token, bad), 400);
  // 3 << 20 = 3145728 bytes of picture, over the limit: 413.
  expect_error(call("POST", share, owner.token, {{"image", jpeg_data_url(std::string(3 << 20, 'x'))}, {"fen", "x"}}), 413);

  // Deleting the game hides the link; restoring the game brings the same token back.
  ok(call("DELETE", "/games/" + game, owner.token), 204);
  expect_error(call("GET", "/shared/" + token, ""), 404, "not_found");
  ok(call("POST", "/games/" + game + "/restore", owner.token));
  EXPECT_EQ(call("GET", "/shared/" + token, "").status, 200);
  // Revoking removes both the link and its image.
  ok(call("DELETE", share, owner.token), 204);
  expect_error(call("GET", "/shared/" + token, ""), 404, "not_found");
  expect_error(call("GET", "/shared/" + token + "/image", ""), 404, "not_found");
  EXPECT_TRUE(ok(call("GET", share, owner.token))["token"].is_null());
}

TEST(GamesSelfReview, EachReaderKeepsTheirOwn) {
  Person owner = person("review-owner"), reader = person("review-reader");
  std::string col = collection(owner, "Reviewed");
  grant(owner, col, reader, "reader");
  std::string game = game_in(owner, col);
  const std::string review = "/games/" + game + "/self-review";

  // A reader with no review gets empty answers and no completion time.
  EXPECT_EQ(ok(call("GET", review, reader.token)), Json({{"answers", Json::object()}, {"completedAt", nullptr}}));
  Json saved = ok(call("PUT", review, reader.token,
                       {{"answers", {{"feeling", {{"choice", "lost"}, {"text", ""}}}, {"areas", {{"choices", {"tactics"}}}}}}, {"completed", true}}));
  // The empty text of "feeling" is dropped from what is stored.
  EXPECT_EQ(saved["answers"], Json({{"feeling", {{"choice", "lost"}}}, {"areas", {{"choices", {"tactics"}}}}}));
  ASSERT_TRUE(saved["completedAt"].is_string());
  Json again = ok(call("PUT", review, reader.token, {{"answers", {{"errors", {{"text", "Rushed"}}}}}, {"completed", true}}));
  // completedAt keeps its first time when completed is sent true again, while the answers are
  // replaced whole.
  EXPECT_EQ(again["completedAt"], saved["completedAt"]);
  EXPECT_EQ(again["answers"], Json({{"errors", {{"text", "Rushed"}}}}));
  // completed false clears the time but keeps the answers, as the next GET shows.
  EXPECT_TRUE(ok(call("PUT", review, reader.token, {{"completed", false}}))["completedAt"].is_null());
  EXPECT_EQ(ok(call("GET", review, reader.token))["answers"], again["answers"]);

  // The owner sees their own empty review, not the reader's.
  EXPECT_EQ(ok(call("GET", review, owner.token))["answers"], Json::object());
  // An answer must be an object, not a bare string.
  expect_error(call("PUT", review, reader.token, {{"answers", {{"errors", "Rushed"}}}}), 400, "bad_request");
}

TEST(GamesWhole, CopiesAndClockTimesAsText) {
  Person owner = person("whole-owner"), reader = person("whole-reader");
  std::string col = collection(owner, "Source"), target = collection(owner, "Target");
  std::string theirs = collection(reader, "Reader's own");
  grant(owner, col, reader, "reader");
  std::string game = game_in(owner, col, "1. e4 {[%clk 1:30:00]} e5 {solid [%clk 1:29:05]} 2. Nf3 *");

  std::string dup = ok(call("POST", "/games/" + game + "/duplicate", owner.token))["gameId"];
  EXPECT_NE(dup, game);
  // The whole node lists compare equal, node ids included.
  EXPECT_EQ(moves(owner, dup), moves(owner, game));
  EXPECT_EQ(ok(call("GET", "/games/" + dup, owner.token))["databaseId"], col);

  // Equal game: the same tree bytes (header and moves) and speed, not deleted.
  const std::string copy_to = "/games/" + game + "/copy-to/" + target;
  // skipDuplicate finds the earlier copy the second time and returns it with already true. Without
  // the flag a second copy is made, so the target holds 2.
  Json first = ok(call("POST", copy_to, owner.token, {{"skipDuplicate", true}}));
  EXPECT_EQ(first["targetName"], "Target");
  EXPECT_EQ(first["already"], false);
  Json second = ok(call("POST", copy_to, owner.token, {{"skipDuplicate", true}}));
  EXPECT_EQ(second, Json({{"gameId", first["gameId"]}, {"targetName", "Target"}, {"already", true}}));
  EXPECT_EQ(ok(call("POST", copy_to, owner.token))["already"], false);
  EXPECT_EQ(sql_on(server(), "SELECT count(*) FROM games WHERE collection_id = $1", {target}).int64(0, 0), 2);
  // Reading the source is enough; writing the target is not optional.
  EXPECT_EQ(ok(call("POST", "/games/" + game + "/copy-to/" + theirs, reader.token))["already"], false);
  // The reader cannot write to the source collection, so using it as the target is 403.
  expect_error(call("POST", "/games/" + game + "/copy-to/" + col, reader.token), 403);

  Json r = ok(call("POST", "/games/" + game + "/clocks-to-text", owner.token, {{"clockWhite", "W"}, {"clockBlack", "B"}}));
  // converted 2, one clock annotation per side.
  EXPECT_EQ(r["converted"], 2);
  Json nodes = moves(owner, game);
  // 1:30:00 becomes "W130" and 1:29:05 becomes "B129": hours and minutes after the side's prefix,
  // seconds dropped, added after any comment with a space.
  EXPECT_EQ(at(nodes, "e4")["commentAfter"], "W130");
  EXPECT_TRUE(at(nodes, "e4")["cbAnnotations"].is_null());
  EXPECT_EQ(at(nodes, "e4 e5")["commentAfter"], "solid B129");
  // Nothing is left to convert the second time.
  EXPECT_EQ(ok(call("POST", "/games/" + game + "/clocks-to-text", owner.token, {{"clockWhite", "W"}, {"clockBlack", "B"}}))["converted"], 0);
  // Both prefixes are required.
  expect_error(call("POST", "/games/" + game + "/clocks-to-text", owner.token, {{"clockWhite", "W"}}), 400, "bad_request");
}

TEST(GamesTree, EveryMoveOfACollectionOrOfChosenGamesWithItsGame) {
  Person owner = person("tree-owner"), stranger = person("tree-stranger");
  const std::string col = collection(owner, "Tree");
  const std::string first = game_in(owner, col, "1. e4 {main} e5 (1... c5 {sharp}) 2. Nf3 *");
  const std::string second = game_in(owner, col, "1. d4 d5 *");
  // Ascending import order puts first before second in the games list.
  ok(call("PATCH", "/collections/" + col + "/sort", owner.token, {{"sortBy", "importOrder"}, {"sortDir", "asc"}}));

  const Json whole = ok(call("POST", "/games/tree", owner.token, {{"collectionId", col}}));
  EXPECT_EQ(whole["total"], 2);
  EXPECT_EQ(whole["truncated"], false);
  ASSERT_EQ(whole["games"].size(), 2u);
  EXPECT_EQ(whole["games"][0]["id"], first);
  EXPECT_EQ(whole["games"][0]["white"], "Carlsen, Magnus");
  // 4 nodes from the first game (e4, e5, c5, Nf3) plus 2 from the second make 6; index 2 is c5.
  ASSERT_EQ(whole["nodes"].size(), 6u);
  const Json& c5 = whole["nodes"][2];
  EXPECT_EQ(c5["gameId"], first);
  EXPECT_EQ(c5["san"], "c5");
  EXPECT_EQ(c5["uci"], "c7c5");
  EXPECT_EQ(c5["parentId"], whole["nodes"][0]["id"]);
  EXPECT_EQ(c5["isMainLine"], false);
  EXPECT_EQ(c5["commentAfter"], "sharp");
  EXPECT_TRUE(whole["nodes"][0]["parentId"].is_null());
  EXPECT_EQ(whole["nodes"][0]["fen"], "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -");

  // Chosen games in the order asked; one the caller cannot read is left out.
  const std::string hidden = game_in(stranger, collection(stranger, "Theirs"), "1. c4 *");
  // Asked for as second, hidden, first: hidden is dropped, the others keep the requested order,
  // and total is 2.
  const Json chosen = ok(call("POST", "/games/tree", owner.token, {{"ids", {second, hidden, first}}}));
  EXPECT_EQ(chosen["total"], 2);
  ASSERT_EQ(chosen["games"].size(), 2u);
  EXPECT_EQ(chosen["games"][0]["id"], second);

  // A stranger gets 404 for the collection; a body with neither ids nor collectionId is 400.
  expect_error(call("POST", "/games/tree", stranger.token, {{"collectionId", col}}), 404, "not_found");
  expect_error(call("POST", "/games/tree", owner.token, Json::object()), 400, "bad_request");
}


TEST(Tournament, StandingsOfTheGamesEditionFromItsCollection) {
  Person owner = person("tourney-owner"), stranger = person("tourney-stranger");
  std::string col = collection(owner, "Club events");
  auto game = [&](const std::string& white, const std::string& black, const std::string& result, const std::string& date, const std::string& event = "Club Cup") {
    return ok(call("POST", "/collections/" + col + "/games", owner.token,
                   {{"white", white}, {"black", black}, {"result", result}, {"gameDate", date}, {"event", event}, {"round", "1"}, {"site", "?"}}),
              201)["id"]
        .get<std::string>();
  };
  // Three players all meet once in May 2023 (one spelling differs); the cup comes back a year later.
  std::string first = game("Roca, Nuria", "Pla, Joan", "1-0", "2023.05.01");
  game("Joan Pla", "Serra, Marc", "1/2-1/2", "2023.05.02");
  std::string last = game("Serra, Marc", "Roca, Nuria", "0-1", "2023.05.20");
  game("Roca, Nuria", "Serra, Marc", "*", "2023.05.21");
  std::string next_year = game("Pla, Joan", "Roca, Nuria", "1-0", "2024.05.01");
  std::string other = game("Pla, Joan", "Roca, Nuria", "1-0", "2023.05.03", "Blitz");
  std::string no_event = game("Pla, Joan", "Roca, Nuria", "1-0", "2023.05.03", "?");

  // The edition of first runs from 2023.05.01 to 05.20. The unfinished "*" game on 05.21 is not
  // among the 3 games, and the two spellings of one player count as one of the three players.
  Json t = ok(call("GET", "/games/" + first + "/tournament", owner.token));
  EXPECT_EQ(t["event"], "Club Cup");
  // A site of "?" is reported as null.
  EXPECT_EQ(t["site"], nullptr);
  EXPECT_EQ(t["from"], "2023.05.01");
  EXPECT_EQ(t["to"], "2023.05.20");
  EXPECT_EQ(t["games"], 3);
  EXPECT_EQ(t["kind"], "roundRobin");
  EXPECT_EQ(t["truncated"], false);
  ASSERT_EQ(t["players"].size(), 3u);
  EXPECT_EQ(t["players"][0]["name"], "Roca, Nuria");
  // The first-listed player won both finished games for 2 points; the next has 0.5 from the draw.
  EXPECT_EQ(t["players"][0]["points"], 2);
  EXPECT_EQ(t["players"][1]["points"], 0.5);
  // cells[0][1] lists the games between the first two players, here the opening game with r "1".
  EXPECT_EQ(t["cells"][0][1][0]["id"], first);
  EXPECT_EQ(t["cells"][0][1][0]["r"], "1");

  Json later = ok(call("GET", "/games/" + next_year + "/tournament", owner.token));
  // The same event a year later is a separate edition with its one game.
  EXPECT_EQ(later["games"], 1);
  EXPECT_EQ(later["players"][0]["name"], "Pla, Joan");
  EXPECT_EQ(ok(call("GET", "/games/" + other + "/tournament", owner.token))["games"], 1);
  // An event of "?" has no tournament: 400 no_event.
  expect_error(call("GET", "/games/" + no_event + "/tournament", owner.token), 400, "no_event");
  expect_error(call("GET", "/games/" + last + "/tournament", stranger.token), 404);
}


TEST(GamesFromElsewhere, SavePgnModelGamesSentPositionsAndExercises) {
  Person owner = person("elsewhere-owner"), editor = person("elsewhere-editor");
  std::string plain = collection(owner, "Plain");
  std::string repertoire = collection(owner, "Najdorf", {"repertoire_black"});
  grant(owner, repertoire, editor, "editor");
  const std::string pgn = "[White \"Fischer, Robert James\"]\n[Black \"Spassky, Boris\"]\n\n1. e4 c5 2. Nf3 d6 3. d4 cxd4 *\n";

  Json first = ok(call("POST", "/games/save-pgn", owner.token, {{"pgn", pgn}, {"targetId", plain}}));
  EXPECT_EQ(first["already"], false);
  EXPECT_EQ(first["targetName"], "Plain");
  // Saving the same PGN again is recognised and returns the first game.
  Json again = ok(call("POST", "/games/save-pgn", owner.token, {{"pgn", pgn}, {"targetId", plain}}));
  EXPECT_EQ(again["already"], true);
  EXPECT_EQ(again["gameId"], first["gameId"]);
  EXPECT_EQ(moves(owner, first["gameId"]).size(), 6u);
  // Text with no moves and an unclosed brace is refused.
  expect_error(call("POST", "/games/save-pgn", owner.token, {{"pgn", "no moves here at all {"}, {"targetId", plain}}), 400);
  // targetName creates a new collection to hold the game.
  Json fresh = ok(call("POST", "/games/save-pgn", owner.token, {{"pgn", pgn}, {"targetName", "From the web"}}));
  EXPECT_EQ(fresh["created"], true);

  // Only the repertoire's admins create its model games.
  expect_error(call("POST", "/games/save-pgn", editor.token, {{"pgn", pgn}, {"modelOf", repertoire}}), 403);
  Json model = ok(call("POST", "/games/save-pgn", owner.token, {{"pgn", pgn}, {"modelOf", repertoire}}));
  EXPECT_EQ(model["created"], true);
  // The model collection is named after the repertoire with the suffix " · Partides model".
  EXPECT_EQ(model["targetName"], "Najdorf \u00b7 Partides model");
  std::string in_repertoire = game_in(owner, repertoire, "1. e4 c5 2. Nf3 d6 *");
  // The model games were not shared with the editor.
  expect_error(call("POST", "/games/" + in_repertoire + "/save-to-model", editor.token), 404);
  // save-to-model finds the model collection made above rather than creating another.
  Json copied = ok(call("POST", "/games/" + in_repertoire + "/save-to-model", owner.token));
  EXPECT_EQ(copied["targetId"], model["targetId"]);
  EXPECT_EQ(copied["created"], false);
  // A second save of the same game reports already.
  EXPECT_EQ(ok(call("POST", "/games/" + in_repertoire + "/save-to-model", owner.token))["already"], true);

  // A sent position starts the new game where the node stands.
  const Json nodes = moves(owner, first["gameId"]);
  // third ends up as the id of d6, the only node with that SAN.
  std::string third;
  for (const auto& n : nodes)
    if (n["moveSan"] == "d6") third = n["id"];
  Json sent = ok(call("POST", "/games/" + first["gameId"].get<std::string>() + "/send-to/" + plain, owner.token, {{"nodeId", third}}));
  Json sent_header = ok(call("GET", "/games/" + sent["gameId"].get<std::string>(), owner.token));
  // The new game starts at the position after 2...d6, white to move on move 3.
  EXPECT_EQ(sent_header["startingFen"], "rnbqkbnr/pp2pppp/3p4/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 3");
  EXPECT_EQ(sent_header["white"], "Fischer, Robert James");

  // An exercise from a position, into a new tactics collection; a plain collection refuses it.
  const Json exercise = {{"fen", "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 30"}, {"moves", {"d1d8"}}, {"comment", "Evaluation: #1"},
                         {"annotator", "Stockfish"}, {"newCollection", {{"name", "Back rank"}, {"category", "tactics"}}}};
  // "new" in the path together with newCollection creates a tactics collection for the exercise.
  Json made = ok(call("POST", "/games/position/to-exercise/new", owner.token, exercise));
  EXPECT_EQ(made["createdCollection"], true);
  EXPECT_EQ(made["already"], false);
  // The same exercise into that collection is found as already there.
  Json twice = ok(call("POST", "/games/position/to-exercise/" + made["targetId"].get<std::string>(), owner.token, exercise));
  EXPECT_EQ(twice["already"], true);
  expect_error(call("POST", "/games/position/to-exercise/" + plain, owner.token, exercise), 400, "not_exercises");
  Json illegal = exercise;
  // d1d9 names no square, so the exercise is refused.
  illegal["moves"] = {"d1d9"};
  expect_error(call("POST", "/games/position/to-exercise/new", owner.token, illegal), 400);
}


TEST(GameHistory, VersionsBeforeTheDaysFirstChangeARemovalAndARestore) {
  Person owner = person("history-owner");
  std::string col = collection(owner, "Edited");
  std::string game = game_in(owner, col, "1. e4 e5 2. Nf3 *");
  const std::string g = "/games/" + game;
  auto history = [&] { return ok(call("GET", g + "/history", owner.token)); };
  auto node_of = [&](const std::string& san) {
    for (const auto& n : moves(owner, game))
      if (n["moveSan"] == san) return n["id"].get<std::string>();
    // Empty when no node has that SAN.
    return std::string();
  };

  // The day's first change was the merge that wrote the moves: its copy holds the empty game,
  // and later changes the same day take none.
  ok(call("POST", g + "/nodes", owner.token, {{"parentId", node_of("Nf3")}, {"from", "b8"}, {"to", "c6"}}));
  ok(call("POST", g + "/nodes", owner.token, {{"parentId", node_of("Nc6")}, {"from", "f1"}, {"to", "b5"}}));
  Json versions = history();
  // Two more moves the same day add no version. The one daily copy holds the game as it was before
  // the merge, with no moves.
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(versions[0]["kind"], "daily");
  EXPECT_EQ(versions[0]["moveCount"], 0);

  // Removing moves keeps the state before it.
  ok(call("DELETE", g + "/nodes/" + node_of("Nc6"), owner.token));
  versions = history();
  // Newest first: the before_delete copy holds all 5 moves, e4 e5 Nf3 Nc6 Bb5.
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(versions[0]["kind"], "before_delete");
  EXPECT_EQ(versions[0]["moveCount"], 5);

  // The copy is marked, lives in this year's History, and refuses what would change it.
  const std::string copy = versions[0]["copyId"];
  Json header = ok(call("GET", "/games/" + copy, owner.token));
  EXPECT_EQ(header["snapshot"]["sourceGameId"], game);
  EXPECT_EQ(header["snapshot"]["kind"], "before_delete");
  EXPECT_EQ(header["snapshot"]["mine"], true);
  EXPECT_TRUE(header["historyYear"].is_number());
  expect_error(call("PATCH", "/games/" + copy, owner.token, {{"event", "Changed"}}), 403, "history_copy");
  expect_error(call("DELETE", "/games/" + copy, owner.token), 403, "history_copy");
  // The source game itself carries no snapshot mark.
  EXPECT_TRUE(ok(call("GET", g, owner.token))["snapshot"].is_null());

  // Restoring brings the five moves back and keeps the three-move state first.
  ok(call("POST", g + "/history/" + versions[0]["id"].get<std::string>() + "/restore", owner.token), 200);
  EXPECT_EQ(moves(owner, game).size(), 5u);
  versions = history();
  ASSERT_EQ(versions.size(), 3u);
  EXPECT_EQ(versions[0]["kind"], "before_restore");
  // The before_restore copy holds the 3 moves left after Nc6 and Bb5 were deleted.
  EXPECT_EQ(versions[0]["moveCount"], 3);
  // A new move after the restore takes an id above every one given out before.
  Json added = ok(call("POST", g + "/nodes", owner.token, {{"parentId", node_of("Bb5")}, {"from", "a7"}, {"to", "a6"}}));
  EXPECT_GT(std::stoll(added["id"].get<std::string>()), 5);
  // An unknown version id is 404.
  expect_error(call("POST", g + "/history/999999/restore", owner.token), 404);

  // The original deleted for good: the copies stay, without it.
  ok(call("DELETE", g + "?hard=1", owner.token), 204);
  // After the hard delete the copy remains, but its sourceGameId becomes null.
  EXPECT_TRUE(ok(call("GET", "/games/" + copy, owner.token))["snapshot"]["sourceGameId"].is_null());
}

}  // namespace
}  // namespace qm::test
