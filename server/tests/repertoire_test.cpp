// Games compared with repertoires: the report, the scan, the import's check and the tasks they
// make, against the real server and database.
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <thread>

#include "api_checks.hpp"
#include "http_client.hpp"
#include "local/cluster.hpp"
#include "server_process.hpp"
#include "temp_dir.hpp"

namespace qm::test {
namespace {

using namespace std::chrono_literals;

// One server process is started on first use and shared by every test here; each test registers
// its own person, so their collections and tasks never meet.
ServerProcess& server() {
  static ServerProcess s;
  return s;
}

// Takes the server explicitly so the import test can talk to the server it starts and kills
// itself; the overload below uses the shared one.
HttpResponse call(const ServerProcess& s, const std::string& method, const std::string& path, const std::string& token, const Json& body = nullptr) {
  return api_call(s, method, path, token, body);
}
HttpResponse call(const std::string& method, const std::string& path, const std::string& token, const Json& body = nullptr) {
  return call(server(), method, path, token, body);
}

// Creates a collection whose "uses" decide its role (repertoire_white, my_games), expects status
// 201 and returns the new id.
std::string collection(const ServerProcess& s, const Person& p, const std::string& name, const Json& uses) {
  return ok(call(s, "POST", "/collections", p.token, {{"name", name}, {"uses", uses}}), 201)["id"];
}

// Stores the PGN as a new game in the target collection and returns its id.
std::string save(const ServerProcess& s, const Person& p, const std::string& col, const std::string& pgn) {
  return ok(call(s, "POST", "/games/save-pgn", p.token, {{"pgn", pgn}, {"targetId", col}}))["gameId"];
}

// Builds a minimal PGN with White, Black and Round tags and result "*". The round becomes the
// Round tag, which the import test reads back in SQL as i % 4. For example, my_game("A", "B", "1.
// e4", 3) gives the three tags, [Result "*"], a blank line and "1. e4 *".
std::string my_game(const std::string& white, const std::string& black, const std::string& moves, int round = 1) {
  return "[White \"" + white + "\"]\n[Black \"" + black + "\"]\n[Round \"" + std::to_string(round) + "\"]\n[Result \"*\"]\n\n" + moves + " *\n";
}

// A White repertoire with a transposition: 1.d4 Nf6 2.c4 e6 is also 1.c4 e6 2.d4 Nf6.
struct Fixture {
  // The owner of every collection below; its token authorises all calls.
  Person me;
  // rep is the repertoire collection, firstRepGame its 1.d4 game (the one holding 2.c4), and games
  // the "My games" collection.
  std::string rep, firstRepGame, games;
  std::map<std::string, std::string> ids;  // my games by name
};

// Patches the preferences first, then builds the two-game repertoire and six games of the user's.
// "full" and "transposed" follow seven plies of the repertoire, the second only through the
// transposition. "mine" and "mine again" leave it with 2.Nf3 under differently spaced and cased
// names. "theirs" leaves it at Black's first move. "as black" has the user as Black.
Fixture fixture(const ServerProcess& s, const std::string& name, const Json& prefs) {
  Fixture f{register_person(s, name)};
  ok(call(s, "PATCH", "/auth/preferences", f.me.token, prefs));
  f.rep = collection(s, f.me, "White repertoire", {"repertoire_white"});
  f.firstRepGame = save(s, f.me, f.rep, "1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. Qc2 *");
  save(s, f.me, f.rep, "1. c4 e6 2. d4 Nf6 3. Nf3 d5 *");
  f.games = collection(s, f.me, "My games", {"my_games"});
  const std::vector<std::pair<std::string, std::string>> games = {
      {"full", my_game("Me, Myself", "Rival", "1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. Qc2 O-O")},
      {"transposed", my_game("Me, Myself", "Rival", "1. c4 e6 2. d4 Nf6 3. Nc3 Bb4 4. Qc2 d5")},
      {"mine", my_game("Me, Myself", "Rival", "1. d4 Nf6 2. Nf3 e6")},
      {"mine again", my_game("me,   myself", "Rival", "1. d4 Nf6 2. Nf3 g6")},
      {"theirs", my_game("Me, Myself", "Rival", "1. d4 d5 2. c4")},
      {"as black", my_game("Rival", "Me, Myself", "1. d4 Nf6 2. c4 e6")},
  };
  // Saves in list order and keys each id by its short name for the checks below.
  for (const auto& [key, pgn] : games) f.ids[key] = save(s, f.me, f.games, pgn);
  return f;
}

// Names that mark the user's side, deviation tasks on for both sides, and a depth of one full move
// for the filter and scans.
const Json Prefs = {{"myPlayerNames", {"Me, Myself"}}, {"repTaskDeviationMine", true}, {"repTaskDeviationTheirs", true}, {"repMoveDepth", 1}};

// The query string is appended as given, for example "?status=closed" or "?sort=white&dir=asc".
Json tasks(const Person& p, const std::string& query = "") { return ok(call("GET", "/repertoire-tasks" + query, p.token)); }

// Returns the first task of that kind on that game. With no match it records a non-fatal failure
// and returns an empty object, so the test goes on.
Json task_of(const Json& list, const std::string& kind, const std::string& game) {
  for (const Json& t : list)
    if (t["kind"] == kind && t["game"]["id"] == game) return t;
  ADD_FAILURE() << "no " << kind << " task for game " << game;
  return Json::object();
}

TEST(RepertoireReview, ReportsWhereEachOfTheUsersGamesLeftTheRepertoire) {
  const Fixture f = fixture(server(), "rep-report", Prefs);
  // The name differs from the stored one in case and surrounding spaces, so the match must trim
  // and fold case.
  const Json report = ok(call("POST", "/coverage/repertoire-review", f.me.token,
                              {{"repertoireId", f.rep}, {"reviewCollectionId", f.games}, {"playerName", "  me, MYSELF "}}));
  // All six games are read, the Black one included.
  EXPECT_EQ(report["analyzed"], 6);
  // The game played as Black is no game of a White repertoire.
  EXPECT_EQ(report["summary"]["totalGames"], 5);
  // "full" and "transposed" reach the end of the repertoire line, the second through the
  // transposition.
  EXPECT_EQ(report["summary"]["followedFully"], 2);
  // "mine" and "mine again" count as the user's deviations, so the two spellings of the name are
  // one player.
  EXPECT_EQ(report["summary"]["userDeviated"], 2);
  // full 7 and transposed 7 (1.d4 Nf6 2.c4 e6 3.Nc3 Bb4 4.Qc2), mine 2 and mine again 2 (1.d4
  // Nf6), theirs 1 (1.d4): 19 / 5 = 3.8.
  EXPECT_DOUBLE_EQ(report["summary"]["avgFollowedPlies"].get<double>(), (7 + 7 + 2 + 2 + 1) / 5.0);
  // Deviations are grouped by move and sorted by count, largest first: Nf3 played twice where the
  // repertoire has c4.
  EXPECT_EQ(report["topDeviations"][0], (Json{{"count", 2}, {"whoLeft", "user"}, {"played", "Nf3"}, {"expected", {"c4"}}}));
  EXPECT_EQ(report["topDeviations"][1], (Json{{"count", 1}, {"whoLeft", "opponent"}, {"played", "d5"}, {"expected", {"Nf6"}}}));
  for (const Json& g : report["games"])
    if (g["gameId"] == f.ids.at("theirs")) {
      EXPECT_EQ(g["whoLeft"], "opponent");
      // The opponent's 1...d5 is ply 2, so only 1.d4 was followed.
      EXPECT_EQ(g["deviationPly"], 2);
      EXPECT_EQ(g["followedPlies"], 1);
    }

  // Without a name, a one-coloured repertoire says whose game it is: every game counts as White's.
  EXPECT_EQ(ok(call("POST", "/coverage/repertoire-review", f.me.token, {{"repertoireId", f.rep}, {"reviewCollectionId", f.games}}))["summary"]["totalGames"], 6);

  const Person stranger = register_person(server(), "rep-stranger");
  // Another user's collections answer 404, not 403.
  expect_error(call("POST", "/coverage/repertoire-review", stranger.token, {{"repertoireId", f.rep}, {"reviewCollectionId", f.games}}), 404);
  // A collection without a repertoire use cannot serve as the repertoire.
  expect_error(call("POST", "/coverage/repertoire-review", f.me.token, {{"repertoireId", f.games}, {"reviewCollectionId", f.games}}), 400,
               "not_repertoire");
  // A malformed id with no review collection is rejected before any lookup.
  expect_error(call("POST", "/coverage/repertoire-review", f.me.token, {{"repertoireId", "x"}}), 400);
}

// The list's filter finds the same games as the walk of each game, through the position index.
TEST(RepertoireReview, TheListKeepsTheGamesReachingTheRepertoireWithinTheDepth) {
  const Fixture f = fixture(server(), "rep-filter", Prefs);
  // Lists the games with the repertoire filter and maps the returned ids back to the fixture's
  // names.
  const auto listed = [&](const std::string& query) {
    std::set<std::string> names;
    const Json list = ok(call("GET", "/collections/" + f.games + "/games?repId=" + f.rep + query, f.me.token));
    for (const Json& g : list["games"])
      for (const auto& [name, id] : f.ids)
        if (g["id"] == id) names.insert(name);
    return names;
  };
  // The preference (1 move) unless the query says otherwise.
  EXPECT_EQ(listed(""), (std::set<std::string>{"full", "transposed", "mine", "mine again", "as black"}));
  // Depth counts full moves. At 3 only games still inside the repertoire after 3...Bb4 stay;
  // "mine" left at move 2. At depth 1, 1.d4 Nf6 qualifies, "as black" included, while 1.d4 d5 does
  // not.
  EXPECT_EQ(listed("&repMoveDepth=3"), (std::set<std::string>{"full", "transposed"}));
  // Every fixture game has result "*", so a 1-0 filter on top empties the list.
  EXPECT_EQ(listed("&repMoveDepth=3&result=1-0"), std::set<std::string>{});
  // A game edited into the repertoire joins at once.
  const std::string theirs = f.ids.at("theirs");
  const Json moves = ok(call("GET", "/games/" + theirs + "/moves", f.me.token));
  // The node at moves[1] is replaced by the move g8–f6, turning Black's reply into Nf6.
  ok(call("POST", "/games/" + theirs + "/nodes/" + moves[1]["id"].get<std::string>() + "/replace", f.me.token, {{"from", "g8"}, {"to", "f6"}}));
  // The edited game is listed on the very next request, so the position index follows edits
  // without a rescan.
  EXPECT_TRUE(listed("").count("theirs"));
  expect_error(call("GET", "/collections/" + f.games + "/games?repId=" + f.games, f.me.token), 400, "not_repertoire");
  // A depth of zero is refused.
  expect_error(call("GET", "/collections/" + f.games + "/games?repId=" + f.rep + "&repMoveDepth=0", f.me.token), 400);
}

TEST(RepertoireTasks, AScanMakesEachTaskOnceAndNeverRemakesADismissedOne) {
  const Fixture f = fixture(server(), "rep-scan", Prefs);
  // The first scan over "My games" with depth 1 from the preferences.
  const Json first = ok(call("POST", "/repertoire-tasks/scan", f.me.token, {{"collectionId", f.games}}));
  // Five games reach the repertoire (all but "theirs"), so five review tasks. There are three
  // deviating games but two deviation tasks: Nf3 for "mine" and "mine again", and d5 for "theirs".
  // The names are set, so deviationsNoNames is false, and nothing was cut short.
  EXPECT_EQ(first, (Json{{"scanned", 6}, {"total", 6}, {"repertoires", 1}, {"depth", 1}, {"matches", 5}, {"created", 5},
                         {"deviationsOn", true}, {"deviationsNoNames", false}, {"deviations", 3}, {"deviationsCreated", 2},
                         {"deviationsBumped", 0}, {"truncated", false}, {"continueTo", nullptr}}));
  Json open = tasks(f.me);
  // Five review tasks plus two deviation tasks.
  ASSERT_EQ(open.size(), 7u);
  EXPECT_EQ(ok(call("GET", "/repertoire-tasks/count", f.me.token))["open"], 7);
  const Json mine = task_of(open, "deviation-mine", f.ids.at("mine"));
  // The count is the number of games that played this deviation.
  EXPECT_EQ(mine["payload"]["count"], 2);
  EXPECT_EQ(mine["payload"]["moveSan"], "Nf3");
  EXPECT_EQ(mine["payload"]["expectedSan"], (Json{"c4"}));
  // Points at the repertoire game holding the expected c4 after 1.d4 Nf6.
  EXPECT_EQ(mine["payload"]["repGameId"], f.firstRepGame);
  EXPECT_EQ(mine["database"]["isRepertoireWhite"], true);
  const Json review = task_of(open, "review-import", f.ids.at("full"));
  EXPECT_EQ(review["game"]["white"], "Me, Myself");

  // Dismissing closes the task but keeps its record.
  ok(call("PATCH", "/repertoire-tasks/" + review["id"].get<std::string>(), f.me.token, {{"status", "dismissed"}}));
  const Json again = ok(call("POST", "/repertoire-tasks/scan", f.me.token, {{"collectionId", f.games}}));
  // The dismissed task is not remade, and the games already counted add no bumps.
  EXPECT_EQ(again["created"], 0);
  EXPECT_EQ(again["deviationsCreated"], 0);
  EXPECT_EQ(again["deviationsBumped"], 0);
  // Seven less the dismissed one.
  EXPECT_EQ(tasks(f.me).size(), 6u);
  EXPECT_EQ(task_of(tasks(f.me, "?status=closed"), "review-import", f.ids.at("full"))["status"], "dismissed");

  // Sorted by white ascending: "me,   myself" and "Me, Myself" fold alike, "Rival" last.
  const Json by_white = tasks(f.me, "?sort=white&dir=asc");
  // Both spellings of the user's name sort together before "Rival".
  EXPECT_EQ(by_white.back()["game"]["white"], "Rival");
  // Unknown sort keys and statuses are rejected rather than ignored.
  expect_error(call("GET", "/repertoire-tasks?sort=nope", f.me.token), 400);
  expect_error(call("GET", "/repertoire-tasks?status=done", f.me.token), 400);

  // Bulk changes are the caller's tasks only; a bad status changes nothing.
  const Person other = register_person(server(), "rep-other");
  const std::string mine_id = mine["id"];
  // Another user's task looks absent.
  expect_error(call("PATCH", "/repertoire-tasks/" + mine_id, other.token, {{"status", "done"}}), 404);
  expect_error(call("PATCH", "/repertoire-tasks/" + mine_id, f.me.token, {{"status", "finished"}}), 400);
  // The bulk call succeeds for the other user yet skips ids that are not theirs, as the next check
  // shows.
  ok(call("PATCH", "/repertoire-tasks/bulk", other.token, {{"ids", {mine_id}}, {"status", "done"}}));
  EXPECT_EQ(ok(call("GET", "/repertoire-tasks/" + mine_id, f.me.token))["status"], "open");
  ok(call("PATCH", "/repertoire-tasks/bulk", f.me.token, {{"ids", {mine_id, open[0]["id"]}}, {"status", "done"}}));
  // Six open less the two marked done.
  EXPECT_EQ(ok(call("GET", "/repertoire-tasks/count", f.me.token))["open"], 4);

  // A date range leaves undated games out.
  EXPECT_EQ(ok(call("POST", "/repertoire-tasks/scan", f.me.token, {{"collectionId", f.games}, {"dateTo", "2020-01-01"}}))["total"], 0);
  // A date that does not exist is refused rather than rolled over.
  expect_error(call("POST", "/repertoire-tasks/scan", f.me.token, {{"collectionId", f.games}, {"dateTo", "2020-02-30"}}), 400);
}

TEST(RepertoireTasks, WorkMakesOneWorkingGameWithTheRepertoiresMovesAndSaveToModelCopiesOnce) {
  const Fixture f = fixture(server(), "rep-work", Prefs);
  ok(call("POST", "/repertoire-tasks/scan", f.me.token, {{"collectionId", f.games}}));
  const std::string id = task_of(tasks(f.me), "deviation-mine", f.ids.at("mine"))["id"];
  std::string a, b;
  // Two work requests race on the same task.
  std::thread one([&] { a = ok(call("POST", "/repertoire-tasks/" + id + "/work", f.me.token))["gameId"]; });
  b = ok(call("POST", "/repertoire-tasks/" + id + "/work", f.me.token))["gameId"];
  one.join();
  // Both get the same working game, so only one is ever made per task.
  EXPECT_EQ(a, b);
  EXPECT_EQ(ok(call("GET", "/repertoire-tasks/" + id, f.me.token))["workGameId"], a);
  bool side_line = false;
  for (const Json& n : ok(call("GET", "/games/" + a + "/moves", f.me.token)))
    side_line |= n["moveSan"] == "c4" && n["isMainLine"] == false;
  EXPECT_TRUE(side_line) << "the repertoire's move is a side line of the working game";
  // The working copy is no new game to scan.
  const Json rescan = ok(call("POST", "/repertoire-tasks/scan", f.me.token, {{"collectionId", f.games}}));
  // The six games are scanned again and the working game adds no task or bump.
  EXPECT_EQ(rescan["scanned"], 6);
  EXPECT_EQ(rescan["created"], 0);
  EXPECT_EQ(rescan["deviationsBumped"], 0);

  const Json saved = ok(call("POST", "/repertoire-tasks/" + id + "/save-to-model", f.me.token));
  // The first call copies into the repertoire; the second finds the copy and makes none.
  EXPECT_EQ(saved["created"], true);
  EXPECT_EQ(saved["already"], false);
  EXPECT_EQ(ok(call("POST", "/repertoire-tasks/" + id + "/save-to-model", f.me.token))["already"], true);
  ok(call("DELETE", "/repertoire-tasks/" + id, f.me.token));
  // Deleting removes the task itself, not just its status.
  expect_error(call("GET", "/repertoire-tasks/" + id, f.me.token), 404);
}

TEST(RepertoireTasks, FailedDrillLinesGatherInOneOpenTask) {
  const Fixture f = fixture(server(), "rep-failed", Prefs);
  const std::string path = "/training/games/" + f.firstRepGame + "/attempt";
  // Line-based failures on the first repertoire game, naming the failed leaf nodes.
  ok(call("POST", path, f.me.token, {{"success", false}, {"lineBased", true}, {"failedLeafIds", {"4"}}}));
  ok(call("POST", path, f.me.token, {{"success", false}, {"lineBased", true}, {"failedLeafIds", {"4", "9"}}}));
  ok(call("POST", path, f.me.token, {{"success", true}, {"lineBased", true}}));
  const Json open = tasks(f.me);
  // Both failures and the later success leave a single open task.
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]["kind"], "review-failed");
  // Leaf ids gather without repeats: {"4"} then {"4", "9"} give "4" once.
  EXPECT_EQ(open[0]["payload"]["failedLeafIds"], (Json{"4", "9"}));
  EXPECT_EQ(open[0]["database"]["id"], f.rep);
}

// The import's check runs after its games are stored; a server killed during it goes on after a
// restart and makes nothing twice.
TEST(RepertoireTasks, AnImportsCheckResumesAfterAKillWithoutMakingATaskTwice) {
  TempDir dir;
  const auto data = dir.path() / "data";
  std::string pgn;
  // By i % 4: the whole line; my deviation; theirs at move 1; theirs at move 3.
  static const char* const Lines[] = {"1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. Qc2 O-O", "1. d4 Nf6 2. Nf3 e6", "1. d4 d5 2. c4",
                                      "1. d4 Nf6 2. c4 e6 3. Nc3 d5"};
  // 1500 games, 375 of each line, with the round set to i so SQL can recover i % 4.
  for (int i = 0; i < 1500; ++i) pgn += my_game("Me, Myself", "Rival " + std::to_string(i), Lines[i % 4], i) + "\n";
  Person me;
  std::string col, import;
  {
    // An explicit data folder, so the restarted server below finds the same database.
    ServerProcess first(LocalServer{.data_dir = data});
    Fixture f = fixture(first, "rep-import", Prefs);
    me = f.me;
    col = collection(first, me, "Imported", {"my_games"});
    // Hold the task table so that the check waits in its first batch, then kill the server there.
    db::Connection holder(local_conninfo(first.data_dir()));
    holder.exec("BEGIN");
    // EXCLUSIVE mode lets readers through but blocks the check's inserts into the task table.
    holder.exec("LOCK TABLE repertoire_tasks IN EXCLUSIVE MODE");
    const std::string b = "qmBoundary7MA4YWxk";
    // The multipart body is built by hand because the import takes a file upload, not JSON; the
    // boundary only has to appear nowhere in the PGN.
    const std::string body = "--" + b + "\r\nContent-Disposition: form-data; name=\"pgn\"; filename=\"mine.pgn\"\r\n\r\n" + pgn + "\r\n--" + b + "--\r\n";
    import = ok(HttpClient(first.port()).request("POST", "/api/collections/" + col + "/import?checkRepertoire=1", body,
                                                 {{"Authorization", "Bearer " + me.token}, {"Content-Type", "multipart/form-data; boundary=" + b}}),
                200)["importLogId"];
    // A check cursor is first set when the check starts, which is the moment to kill the server.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    // Each look opens its own connection, which paces the loop.
    while (sql_on(first, "SELECT check_cursor IS NULL FROM imports WHERE id = $1", {import}).boolean(0, 0) && std::chrono::steady_clock::now() < deadline) {
    }
    // The import is still unfinished when the server dies.
    EXPECT_EQ(ok(call(first, "GET", "/imports/" + import, me.token))["status"], "running");
    // SIGKILL gives the server no chance to finish or clean up.
    first.kill(SIGKILL);
    ASSERT_TRUE(first.wait_exit(60s));
    // Releases the lock before the block ends, because leaving it destroys the server object,
    // whose cleanup stops the PostgreSQL this connection uses.
    holder.exec("ROLLBACK");
  }
  // Same folder, so the interrupted import is in the database.
  ServerProcess again(LocalServer{data});
  Json log = ok(call(again, "GET", "/imports/" + import, me.token));
  // Polls until the resumed check leaves "running" or two minutes pass.
  for (const auto deadline = std::chrono::steady_clock::now() + 120s; log["status"] == "running" && std::chrono::steady_clock::now() < deadline;)
    log = ok(call(again, "GET", "/imports/" + import, me.token));
  EXPECT_EQ(log["status"], "ok") << log["log"];
  EXPECT_NE(log["log"].get<std::string>().find("Repertoire check done"), std::string::npos) << log["log"];

  // Every game reaching the repertoire by move 1 has its one review task; deviations count distinct games.
  const auto count = [&](const std::string& sql) { return sql_on(again, sql, {col}).int64(0, 0); };
  // Rounds with i % 4 of 0, 1 and 3 reach 1.d4 Nf6 by move 1; 2 plays 1...d5. Each of those games
  // must have exactly one review task.
  EXPECT_EQ(count("SELECT count(*) FROM repertoire_tasks t JOIN games g ON g.id = t.game_id WHERE g.collection_id = $1 AND t.kind = 'review-import'"),
            count("SELECT count(*) FROM games WHERE collection_id = $1 AND import_id IS NOT NULL AND round::int % 4 <> 2"));
  EXPECT_EQ(count("SELECT count(*) FROM repertoire_tasks t JOIN repertoire_task_games l ON l.task_id = t.id JOIN games g ON g.id = l.game_id "
                  "WHERE g.collection_id = $1 AND g.import_id IS NOT NULL"),
            1125);
  // A rescan after the resumed check finds nothing left to make or bump.
  const Json rescan = ok(call(again, "POST", "/repertoire-tasks/scan", me.token, {{"collectionId", col}}));
  EXPECT_EQ(rescan["created"], 0);
  EXPECT_EQ(rescan["deviationsCreated"], 0);
  EXPECT_EQ(rescan["deviationsBumped"], 0);
}

}  // namespace
}  // namespace qm::test
