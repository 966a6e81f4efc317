// Game search across the caller's collections against the real server and database.
#include <gtest/gtest.h>

#include "api_checks.hpp"
#include "http_client.hpp"
#include "server_process.hpp"

namespace qm::test {
namespace {

// One server is started on first use and shared by both tests here.
ServerProcess& server() {
  static ServerProcess s;
  return s;
}

HttpResponse call(const std::string& method, const std::string& path, const std::string& token, const Json& body = nullptr) {
  return api_call(server(), method, path, token, body);
}

// With no uses given, the collection is a plain one.
std::string collection(const Person& p, const std::string& name, const Json& uses = Json::array()) {
  return ok(call("POST", "/collections", p.token, {{"name", name}, {"uses", uses}}), 201)["id"];
}

// Creates the game from header fields only. A non-empty PGN is then merged in as moves, which
// counts as an edit of the game.
std::string game(const Person& p, const std::string& col, const Json& header, const std::string& pgn = "") {
  std::string id = ok(call("POST", "/collections/" + col + "/games", p.token, header), 201)["id"];
  if (!pgn.empty()) ok(call("POST", "/games/" + id + "/merge-pgn", p.token, {{"pgn", pgn}}));
  return id;
}

// Keeps the answer's order, so comparisons also check the sort.
std::vector<std::string> ids(const Json& answer) {
  std::vector<std::string> out;
  for (const auto& g : answer["games"]) out.push_back(g["id"]);
  return out;
}

TEST(Search, FindsGamesAcrossCollectionsByTheNameRuleNewestFirst) {
  Person me = register_person(server(), "search-me"), other = register_person(server(), "search-other");
  // Only system administrators mark reference collections.
  sql_on(server(), "UPDATE users SET is_system_admin = true WHERE id = $1", {me.id});
  std::string mine = collection(me, "My games");
  std::string club = collection(me, "Club");
  std::string reference = collection(me, "Masters", {"reference"});
  std::string theirs = collection(other, "Not shared");

  const std::string old_win = game(me, mine, {{"white", "Capablanca, José Raúl"}, {"black", "Lasker, Emanuel"}, {"result", "1-0"}, {"gameDate", "1921.03.15"}, {"eco", "D63"}});
  const std::string recent = game(me, club, {{"white", "Lasker, Emanuel"}, {"black", "Jose Raul Capablanca"}, {"result", "1/2-1/2"}, {"gameDate", "1924.03.16"}, {"eco", "C68"}},
                                  "1. e4 e5 {annotated} *");
  const std::string undated = game(me, club, {{"white", "Capablanca, J."}, {"black", "Marshall, Frank"}, {"result", "0-1"}});
  const std::string deleted = game(me, mine, {{"white", "Capablanca, José Raúl"}, {"black", "Alekhine, Alexander"}, {"gameDate", "1927.09.16"}});
  ok(call("POST", "/collections/" + mine + "/bulk-delete", me.token, {{"gameIds", {deleted}}}));
  const std::string masters = game(me, reference, {{"white", "Capablanca, Jose Raul"}, {"black", "Tartakower, Savielly"}, {"gameDate", "1924.03.20"}});
  game(other, theirs, {{"white", "Capablanca, José Raúl"}, {"black", "Nimzowitsch, Aron"}, {"gameDate", "1927.02.01"}});

  auto search = [&](const std::string& query) { return ok(call("GET", "/search/games?" + query, me.token)); };
  Json found = search("player=capablanca");
  // Newest first: 1924 before 1921, and the undated game last. The deleted game, the reference
  // game and the other user's game are left out.
  EXPECT_EQ(ids(found), (std::vector<std::string>{recent, old_win, undated}));
  EXPECT_EQ(found["total"], 3);
  EXPECT_EQ(found["capped"], false);
  // The matches lie in "My games" and "Club"; the reference collection is outside the default
  // scope.
  EXPECT_EQ(found["collections"], 2);
  EXPECT_EQ(found["games"][0]["collection"], "Club");

  // Words match in any order and without accents; the color limits the player to White.
  EXPECT_EQ(ids(search("player=jose%20capa&color=white")), (std::vector<std::string>{old_win}));
  // Here Capablanca is Black and Lasker the opponent.
  EXPECT_EQ(ids(search("player=capablanca&opponent=lasker&color=black")), (std::vector<std::string>{recent}));
  // Only "recent" has a comment in its moves.
  EXPECT_EQ(ids(search("annotated=1")), (std::vector<std::string>{recent}));
  // "d6" matches D63 as a case-folded prefix, and the year range keeps 1921.
  EXPECT_EQ(ids(search("eco=d6&yearFrom=1920&yearTo=1922")), (std::vector<std::string>{old_win}));
  EXPECT_EQ(ids(search("result=0-1")), (std::vector<std::string>{undated}));
  // scope=all adds the reference game, dated 1924.03.20, which sorts first.
  EXPECT_EQ(ids(search("player=capablanca&scope=all")).size(), 4u);
  EXPECT_EQ(ids(search("player=capablanca&scope=all"))[0], masters);

  // The reference scope needs a text criterion, not only a code.
  expect_error(call("GET", "/search/games?scope=all&eco=D63", me.token), 400, "reference_needs_text");
  // A search with no criteria at all is refused.
  expect_error(call("GET", "/search/games", me.token), 400, "search_needs_criteria");
  expect_error(call("GET", "/search/games?player=x&color=green", me.token), 400);
  // A year that is not a number is refused.
  expect_error(call("GET", "/search/games?yearFrom=19x1", me.token), 400);
}

TEST(Search, HistoryCopiesStayOut) {
  Person me = register_person(server(), "search-history");
  std::string col = collection(me, "Edited");
  // The merge of moves is an edit, so a copy of the game lands in History.
  std::string g = game(me, col, {{"white", "Tal, Mikhail"}, {"black", "Botvinnik, Mikhail"}}, "1. e4 c6 *");
  // The edit above kept a copy in History; the search sees the game once.
  EXPECT_EQ(ids(ok(call("GET", "/search/games?player=tal", me.token))), (std::vector<std::string>{g}));
}

}  // namespace
}  // namespace qm::test
