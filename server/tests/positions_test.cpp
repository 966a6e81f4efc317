// Position questions against the real server: every answer compared with counting the stored
// games one by one, over transpositions, side lines, set-up positions and every filter; the index
// following imports, edits and deletions, and surviving a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include "api_checks.hpp"
#include "chess/fen_text.hpp"
#include "chess/san.hpp"
#include "pgn/reader.hpp"
#include "positions/game_facts.hpp"
#include "temp_dir.hpp"

namespace qm::test {
namespace {

using namespace std::chrono_literals;

// Checks the server's position statistics, game lists and repertoire lookups against answers
// worked out here by walking the parsed fixture games one by one. A single shared server and one
// imported copy of the fixture serve most tests; the upkeep test runs its own server on its own
// folder so that it can restart it. The fixture covers a transposition (1. d4 Nf6 2. c4 e6 against
// 1. c4 e6 2. d4 Nf6), side lines, a comment, a set-up position, an empty game and a game that
// returns to the start.
const std::string Fixture = R"([White "Carlsen, Magnus"]
[Black "Caruana, Fabiano"]
[WhiteElo "2850"]
[BlackElo "2800"]
[Date "2019.01.10"]
[Result "1-0"]
[TimeControl "5400+30"]
1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 1-0

[White "Caruana, Fabiano"]
[Black "Carlsen,  Magnus"]
[WhiteElo "2790"]
[BlackElo "2860"]
[Date "2020.05.01"]
[Result "0-1"]
[TimeControl "180+2"]
1. c4 e6 2. d4 Nf6 3. Nf3 d5 0-1

[White "Anand, Viswanathan"]
[Black "Carlsen, Magnus"]
[WhiteElo "2750"]
[BlackElo "2860"]
[Date "2021.??.??"]
[Result "1/2-1/2"]
[TimeControl "900+10"]
1. e4 e5 2. Nf3 (2. Nc3 Nf6 3. Nf3) 2... Nc6 3. Bb5 1/2-1/2

[White "Player A"]
[Black "Player B"]
[Date "1995.??.??"]
[Result "1-0"]
1. e4 c5 2. Nf3 {a comment} d6 1-0

[White "Endgame, Study"]
[Black "Someone"]
[FEN "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1"]
[SetUp "1"]
[Result "1/2-1/2"]
1. e4 Kd6 2. Kd2 1/2-1/2

[White "Carlsen, Magnus"]
[Black "Anand, Viswanathan"]
[WhiteElo "2870"]
[BlackElo "2760"]
[Date "2022.03.03"]
[Result "1-0"]
[TimeControl "600+0"]
1. e4 e5 2. Nc3 Nf6 3. Nf3 Nc6 1-0

[White "Kasparov, Garry"]
[Black "Short, Nigel"]
[WhiteElo "2805"]
[BlackElo "2655"]
[Date "1993.09.07"]
[Result "1-0"]
1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0

[White "Empty"]
[Black "Game"]
[Result "*"]
*

[White "Side, Lines"]
[Black "Many"]
[Result "*"]
1. e4 e5 (1... c5 2. Nf3) 2. Nf3 Nc6 *

[White "Back, And"]
[Black "Forth"]
[WhiteElo "2100"]
[BlackElo "2000"]
[Date "2024.01.01"]
[Result "0-1"]
[TimeControl "60+0"]
1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 0-1
)";

// One server process for every test that uses it, started on the first call and kept until the
// program exits.
ServerProcess& server() {
  static ServerProcess s;
  return s;
}

HttpResponse call(const ServerProcess& s, const std::string& method, const std::string& path, const std::string& token, const Json& body = nullptr) {
  return api_call(s, method, path, token, body);
}
// Sends to the shared server; the overload above takes any server, as the restart test needs.
HttpResponse call(const std::string& method, const std::string& path, const std::string& token, const Json& body = nullptr) {
  return call(server(), method, path, token, body);
}

// Creates a collection with the given uses, fails unless the answer is 201, and returns the new
// id.
std::string collection(const ServerProcess& s, const Person& p, const std::string& name, const Json& uses = Json::array()) {
  return ok(call(s, "POST", "/collections", p.token, {{"name", name}, {"uses", uses}}), 201)["id"];
}

// Imports `pgn` into the collection and waits for the log to end.
void import_pgn(const ServerProcess& s, const Person& p, const std::string& col, const std::string& pgn) {
  const std::string b = "qmPositionsBoundary";
  // The multipart body is written out by hand; the boundary text must not occur inside `pgn`.
  const std::string body = "--" + b + "\r\nContent-Disposition: form-data; name=\"pgn\"; filename=\"games.pgn\"\r\n\r\n" + pgn + "\r\n--" + b + "--\r\n";
  const Json started = ok(HttpClient(s.port()).request("POST", "/api/collections/" + col + "/import?force=1", body,
                                                       {{"Authorization", "Bearer " + p.token}, {"Content-Type", "multipart/form-data; boundary=" + b}}));
  // Polls every 20 ms for up to 60 s. Any status other than "running" counts as ended, so a failed
  // import also returns here.
  const std::string id = started["importLogId"];
  for (auto deadline = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(20ms))
    if (ok(call(s, "GET", "/imports/" + id, p.token))["status"] != "running") return;
  // FAIL only leaves this helper; the calling test goes on with whatever was imported.
  FAIL() << "the import did not end";
}

// Percent-encodes every byte except letters, digits, '-', '.' and '_', in upper-case hex: "a, b"
// becomes "a%2C%20b".
std::string url(const std::string& s) {
  std::string out;
  for (unsigned char ch : s) {
    if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_') out += char(ch);
    else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", ch);
      out += hex;
    }
  }
  return out;
}

// ---- Counting game by game

struct Filter {
  std::string query;  // as sent
  // When set, side-line moves count as well as the main line.
  bool anyLine = false;
  // Empty means any speed.
  std::vector<positions::Speed> speeds;
  // Zero switches each of these limits off.
  int minElo = 0, sinceYear = 0;
  std::string player;       // exact, folded; with its side
  std::string playerSide;   // "", "white", "black"
  std::string search;       // part of a folded name; with its side
  std::string searchSide;
};

// Lower-cases a name and drops leading and trailing spaces, spaces after a comma and runs of
// spaces, so "Carlsen,  Magnus" folds to "carlsen,magnus".
std::string folded(std::string s) {
  std::string out;
  for (char ch : s) {
    if (ch == ' ' && (out.empty() || out.back() == ',' || out.back() == ' ')) continue;
    out += char(std::tolower(static_cast<unsigned char>(ch)));
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  for (std::size_t at; (at = out.find(", ")) != std::string::npos;) out.erase(at + 1, 1);
  return out;
}

// The speed of each fixture game, worked out by hand from its time control: the base plus 40 moves
// of increment, below 3 minutes bullet, below 10 blitz, below an hour rapid; no control is classical.
positions::Speed fixture_speed(const std::optional<std::string>& time_control) {
  using positions::Speed;
  // Every time control found in the fixture must be listed here.
  static const std::map<std::string, Speed> speeds = {
      {"5400+30", Speed::Classical}, {"180+2", Speed::Blitz}, {"900+10", Speed::Rapid}, {"600+0", Speed::Rapid}, {"60+0", Speed::Other},
  };
  if (!time_control) return Speed::Classical;
  const auto found = speeds.find(*time_control);
  // An unlisted control fails the test but still yields Other, so counting can carry on.
  if (found == speeds.end()) ADD_FAILURE() << "no speed written out for the time control " << *time_control;
  return found == speeds.end() ? Speed::Other : found->second;
}

bool passes(const Game& g, const Filter& f) {
  const GameHeader& h = g.header;
  const std::string white = folded(h.white.value_or("")), black = folded(h.black.value_or(""));
  if (!f.speeds.empty() && std::find(f.speeds.begin(), f.speeds.end(), fixture_speed(h.timeControl)) == f.speeds.end()) return false;
  // Both players must reach the limit, and a missing rating counts as 0, so games without ratings
  // never pass.
  if (f.minElo && (h.whiteElo.value_or(0) < f.minElo || h.blackElo.value_or(0) < f.minElo)) return false;
  if (f.sinceYear && (!h.gameDate || std::stoi(h.gameDate->substr(0, 4)) < f.sinceYear)) return false;
  // "white" checks only White, "black" only Black, and any other side text checks either player.
  const auto side_has = [](const std::string& side, bool w, bool b) { return side == "white" ? w : side == "black" ? b : w || b; };
  // The player filter needs the whole folded name; the search filter below accepts any part of it.
  if (!f.player.empty() && !side_has(f.playerSide, white == f.player, black == f.player)) return false;
  if (!f.search.empty() && !side_has(f.searchSide, white.find(f.search) != std::string::npos, black.find(f.search) != std::string::npos))
    return false;
  return true;
}

struct Tally {
  int count = 0, white = 0, draws = 0, black = 0;
  // The defaulted comparison checks all four numbers, so a mismatch in any one of them fails
  // EXPECT_EQ.
  bool operator==(const Tally&) const = default;
};
// Prints as "count (white/draws/black)" in failure messages, for example "5 (3/1/1)".
std::ostream& operator<<(std::ostream& out, const Tally& t) { return out << t.count << " (" << t.white << "/" << t.draws << "/" << t.black << ")"; }

// Every game adds to the count; a "*" or missing result adds to none of the three outcomes.
void add_result(Tally& t, const std::optional<std::string>& result) {
  ++t.count;
  t.white += result == "1-0";
  t.draws += result == "1/2-1/2";
  t.black += result == "0-1";
}

struct Expected {
  Tally total;
  std::map<std::string, Tally> moves;
};

// Works out the answer the server should give for `key` under `f`. A game counts once if its
// starting position or the position after any move it walks equals `key`. Each different move
// played from `key` counts once per game, even when the game comes back to `key`.
Expected count_games(const std::vector<Game>& games, const std::string& key, const Filter& f) {
  Expected out;
  for (const Game& g : games) {
    if (!passes(g, f)) continue;
    // Set-up games start from their FEN header; every other game starts from the standard
    // position.
    const std::string start = position_key(g.header.startingFen.value_or(std::string(Position::StartFen)));
    // The position before a move is its parent's position after that parent's move, or the start
    // for a first move.
    const auto key_before = [&](const MoveNode& n) {
      if (n.parentId == NoNode) return start;
      return std::find_if(g.nodes.begin(), g.nodes.end(), [&](const MoveNode& p) { return p.id == n.parentId; })->fen;
    };
    bool reached = start == key;
    std::map<std::string, bool> played;
    for (const MoveNode& n : g.nodes) {
      // Without anyLine, side-line nodes can neither reach the position nor add moves.
      if (!f.anyLine && !n.isMainLine) continue;
      reached = reached || n.fen == key;
      if (key_before(n) == key) played[n.moveSan] = true;
    }
    if (!reached) continue;
    add_result(out.total, g.header.result);
    // Each distinct move from the position gets the whole game's result.
    for (const auto& [san, _] : played) add_result(out.moves[san], g.header.result);
  }
  return out;
}

// Turns the server's JSON into the same shape as count_games; `found` must be true exactly when
// the total is positive, and no answer may be partial.
Expected answered(const Json& stats) {
  Expected out;
  out.total = {stats["total"], stats["white"], stats["draws"], stats["black"]};
  for (const Json& m : stats["nextMoves"]) out.moves[m["san"]] = {m["count"], m["white"], m["draws"], m["black"]};
  EXPECT_EQ(stats["found"], out.total.count > 0);
  EXPECT_EQ(stats["partial"], false);
  return out;
}

// Parses the fixture with the same reader, so the expected counts rest on the same games the
// server imported.
std::vector<Game> fixture_games() {
  std::vector<Game> games;
  PgnReader reader(Fixture);
  while (auto r = reader.next()) games.push_back(std::get<ReadGame>(*r).game);
  return games;
}

// The position keys to ask about: the start, a transposition, a position reached only in a side
// line, a set-up start, one reached twice in the same game, one no game reaches.
std::vector<std::string> keys() {
  // Plays SAN moves from a FEN and returns the key of the position that results. There is room for
  // at most 20 moves, and every move must be legal.
  const auto after = [](const std::string& moves, std::string fen = std::string(Position::StartFen)) {
    Position pos = *Position::from_fen(fen);
    std::istringstream in(moves);
    std::vector<StateInfo> states(20);
    int i = 0;
    for (std::string san; in >> san;) pos.do_move(*parse_san(pos, san), states[i++]);
    return position_key(pos.fen());
  };
  // After 1. e4 e5 2. Nc3 Nf6 3. Nf3 comes once in a side line and once in a main line. After 1.
  // e4 c5 likewise comes once in a side line and once in a main line. The last position is never
  // reached.
  return {after(""),
          after("e4"),
          after("e4 e5 Nf3"),
          after("d4 Nf6 c4 e6"),
          after("e4 e5 Nc3 Nf6 Nf3"),
          after("e4 c5"),
          after("", "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1"),
          after("Nf3 Nf6"),
          after("h4 h5")};
}

// Every filter, one at a time.
const std::vector<Filter>& filter_table() {
  using positions::Speed;
  // Each query fragment goes after databaseIds, and the Filter fields that follow it state what
  // that fragment should do. The player name is sent as stored and expected folded, so both
  // spellings of it in the fixture match. The search text is sent in capitals and expected in
  // lower case.
  static const std::vector<Filter> filters = {
      // query, anyLine, speeds, minElo, sinceYear, player and side, search and side
      {"", false, {}, 0, 0, "", "", "", ""},
      {"&anyLine=true", true, {}, 0, 0, "", "", "", ""},
      {"&gameType=classical", false, {Speed::Classical}, 0, 0, "", "", "", ""},
      {"&gameType=rapid,blitz&anyLine=true", true, {Speed::Rapid, Speed::Blitz}, 0, 0, "", "", "", ""},
      {"&minElo=2700", false, {}, 2700, 0, "", "", "", ""},
      {"&sinceYear=2020", false, {}, 0, 2020, "", "", "", ""},
      {"&player=" + url("Carlsen, Magnus") + "&playerColor=white", false, {}, 0, 0, "carlsen,magnus", "white", "", ""},
      {"&playerSearch=CARL&playerSearchColor=black&anyLine=true", true, {}, 0, 0, "", "", "carl", "black"},
  };
  return filters;
}

struct Stored {
  Person owner;
  std::string col;
};

// The owner, collection and imported fixture are made on the first call only; every later test
// reads from the same collection.
const Stored& fixture() {
  static const Stored f = [] {
    Stored out{register_person(server(), "positions-owner"), ""};
    out.col = collection(server(), out.owner, "Positions");
    import_pgn(server(), out.owner, out.col, Fixture);
    return out;
  }();
  return f;
}

TEST(PositionStats, EveryAnswerMatchesCountingTheGames) {
  const auto& [owner, col] = fixture();
  const std::vector<Game> games = fixture_games();
  const std::vector<Filter>& filters = filter_table();

  // Nine positions times eight filters: 72 requests, each compared with the count taken game by
  // game.
  for (const std::string& key : keys()) {
    for (const Filter& f : filters) {
      const Json stats = ok(call("GET", "/positions/stats?fen=" + url(full_fen(key)) + "&databaseIds=" + col + f.query, owner.token));
      const Expected want = count_games(games, key, f), got = answered(stats);
      EXPECT_EQ(got.total, want.total) << key << " " << f.query;
      EXPECT_EQ(got.moves, want.moves) << key << " " << f.query;
    }
  }
  // Several names: games of either player.
  const Json both = ok(call("GET", "/positions/stats?fen=" + url(full_fen(keys()[1])) + "&databaseIds=" + col + "&player=" +
                                       url("carlsen,magnus") + "&player=" + url("Kasparov, Garry"),
                                   owner.token));
  EXPECT_EQ(both["total"], 3);  // Carlsen twice with 1. e4, Kasparov once
}

// Enough games for the start position's entries to be read on two cores and merged.
TEST(PositionStats, LongRunsMatchCountingToo) {
  // The generator's whole output is read before parsing; the import below waits for it to finish.
  std::FILE* pipe = popen(QM_PGN_GENERATE_BIN " 12000 3", "r");
  std::string pgn;
  char buf[1 << 16];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) pgn.append(buf, n);
  pclose(pipe);
  std::vector<Game> games;
  PgnReader reader(pgn);
  while (auto r = reader.next()) games.push_back(std::get<ReadGame>(*r).game);

  const Person owner = register_person(server(), "positions-long");
  const std::string col = collection(server(), owner, "Long");
  import_pgn(server(), owner, col, pgn);
  // Only the unfiltered query and the any-line query are run on the large set.
  for (const Filter& f : {filter_table()[0], filter_table()[1]}) {
    const Json stats = ok(call("GET", "/positions/stats?fen=" + url(std::string(Position::StartFen)) + "&databaseIds=" + col + f.query, owner.token));
    const Expected want = count_games(games, keys()[0], f), got = answered(stats);
    EXPECT_EQ(got.total, want.total) << f.query;
    EXPECT_EQ(got.moves, want.moves) << f.query;
    // The first listed move must carry three top games.
    EXPECT_EQ(stats["nextMoves"][0]["topGames"].size(), 3u);
  }
}

TEST(PositionStats, MovesCarryYearsTopPlayersAndTopGames) {
  const auto& [owner, col] = fixture();
  const Json stats = ok(call("GET", "/positions/stats?fen=" + url(std::string(Position::StartFen)) + "&databaseIds=" + col, owner.token));
  const Json& moves = stats["nextMoves"];
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves[0]["san"], "e4");  // most played first
  EXPECT_EQ(moves[0]["uci"], "e2e4");
  // Among the games that open 1. e4 from the standard start, the dated ones run from 1993 to 2022;
  // the set-up game is not among them.
  EXPECT_EQ(moves[0]["firstYear"], 1993);
  EXPECT_EQ(moves[0]["lastYear"], 2022);
  // White moves here, so White's players; the rapid game counts for rapid and blitz only.
  EXPECT_EQ(moves[0]["topClassical"], Json::parse(R"([{"name": "Kasparov, Garry", "elo": 2805}])"));
  // The two rapid games that open 1. e4 give the players with 2870 and 2750, highest first. The
  // blitz game opens 1. c4, so it adds nobody.
  EXPECT_EQ(moves[0]["topRapidBlitz"], Json::parse(R"([{"name": "Carlsen, Magnus", "elo": 2870}, {"name": "Anand, Viswanathan", "elo": 2750}])"));
  const Json& top = moves[0]["topGames"][0];
  EXPECT_EQ(top["white"], "Carlsen, Magnus");
  EXPECT_EQ(top["year"], 2022);
  EXPECT_EQ(top["collection"], "Positions");
  EXPECT_EQ(top["result"], "1-0");
  EXPECT_EQ(moves[0]["topGames"].size(), 3u);
}

TEST(PositionGames, PagesSortedWithTheMovePlayedNext) {
  const auto& [owner, col] = fixture();
  const std::string base = "/positions/games?fen=" + url(full_fen(keys()[1])) + "&databaseIds=" + col + "&meta=1";
  const Json first = ok(call("GET", base + "&limit=2", owner.token));
  // The first page holds two of the five games; the rest follow from offset 2.
  EXPECT_EQ(first["total"], 5);  // every main line with 1. e4, the set-up game aside
  ASSERT_EQ(first["games"].size(), 2u);
  EXPECT_EQ(first["games"][0]["gameDate"], "2022.03.03");  // newest first by default
  EXPECT_EQ(first["games"][0]["nextSan"], "e5");
  EXPECT_EQ(first["games"][0]["nextNumber"], 1);
  // After 1. e4 the next move is Black's, still at move number 1.
  EXPECT_EQ(first["games"][0]["nextIsWhite"], false);
  EXPECT_EQ(first["games"][1]["gameDate"], "2021.??.??");
  const Json rest = ok(call("GET", base + "&offset=2&limit=25", owner.token));
  EXPECT_EQ(rest["games"].size(), 3u);

  const Json by_name = ok(call("GET", base + "&sort=white&dir=asc", owner.token));
  std::vector<std::string> whites;
  for (const Json& g : by_name["games"]) whites.push_back(g["white"]);
  // The check uses plain string order on the White names.
  EXPECT_TRUE(std::is_sorted(whites.begin(), whites.end())) << by_name.dump();
  // Of the five next moves after 1. e4, four are e5 and one is c5, so c5 sorts first; its game
  // carries a comment.
  const Json c5 = ok(call("GET", base + "&sort=nextSan&dir=asc&limit=1", owner.token));
  EXPECT_EQ(c5["games"][0]["nextSan"], "c5");
  EXPECT_EQ(c5["games"][0]["hasComments"], true);

  // A game that comes back to the position is listed once, with the move of its first visit.
  const Json start = ok(call("GET", "/positions/games?fen=" + url(full_fen(keys()[0])) + "&databaseIds=" + col + "&sort=whiteElo&dir=asc", owner.token));
  // In this game the start comes twice: first before 1. Nf3 and again before 3. Nf3.
  const auto back = std::count_if(start["games"].begin(), start["games"].end(), [](const Json& g) { return g["white"] == "Back, And"; });
  EXPECT_EQ(back, 1);
  for (const Json& g : start["games"]) {
    if (g["white"] == "Back, And") {
      EXPECT_EQ(g["nextNumber"], 1);
      EXPECT_EQ(g["nextSan"], "Nf3");
    }
  }
}

TEST(PositionScopes, MyGamesReferenceAndRefusals) {
  const Person owner = register_person(server(), "positions-scopes"), stranger = register_person(server(), "positions-stranger");
  const std::string mine = collection(server(), owner, "Mine", {"my_games"}), other = collection(server(), owner, "Other");
  import_pgn(server(), owner, mine, "[White \"Me\"][Black \"You\"][Result \"1-0\"]\n1. e4 e5 1-0\n");
  import_pgn(server(), owner, other, "[White \"Me\"][Black \"You\"][Result \"0-1\"]\n1. d4 d5 0-1\n");
  const std::string start = "/positions/stats?fen=" + url(std::string(Position::StartFen));
  // Only collections marked my_games are read, so only the 1. e4 game counts.
  const Json my = ok(call("GET", start + "&myGames=true", owner.token));
  EXPECT_EQ(my["total"], 1);
  EXPECT_EQ(my["nextMoves"][0]["san"], "e4");
  // This owner has no reference collection, so nothing is found.
  EXPECT_EQ(ok(call("GET", start + "&referenceOnly=true", owner.token))["found"], false);
  // Two collections are listed comma-separated, and the games of both are counted.
  EXPECT_EQ(ok(call("GET", start + "&databaseIds=" + mine + "," + other, owner.token))["total"], 2);

  // Another person's collection is answered as unknown, not as forbidden.
  expect_error(call("GET", start + "&databaseIds=" + mine, stranger.token), 404, "not_found");
  // A request that names no collection and no scope flag is refused.
  expect_error(call("GET", start, owner.token), 400, "bad_request");
  expect_error(call("GET", "/positions/stats?fen=nonsense&myGames=true", owner.token), 400, "invalid_fen");
  expect_error(call("GET", start + "&myGames=true&gameType=hyperbullet", owner.token), 400, "bad_request");
  expect_error(call("GET", "/positions/games?fen=" + url(std::string(Position::StartFen)) + "&myGames=true&sort=colour", owner.token), 400,
               "bad_request");
}

TEST(PositionRepertoire, CollectionsHoldingThePositionWithEachGamesMove) {
  const Person owner = register_person(server(), "positions-rep");
  const std::string rep = collection(server(), owner, "White rep", {"repertoire_white"});
  // The empty repertoire must not appear in the answer, because it holds no game reaching the
  // position.
  collection(server(), owner, "Empty rep", {"repertoire_black"});
  import_pgn(server(), owner, rep, "[White \"Rep\"][Black \"Line\"][Result \"*\"]\n1. e4 e5 (1... c5 2. Nf3) 2. Nf3 *\n");
  // After 1. e4 the main line plays e5 and the side line c5, both in the same game.
  const Json found = ok(call("GET", "/positions/repertoire?fen=" + url(full_fen(keys()[1])), owner.token));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["name"], "White rep");
  EXPECT_EQ(found[0]["isRepertoireWhite"], true);
  std::vector<std::string> moves;
  for (const Json& g : found[0]["games"]) moves.push_back(g["moveSan"]);
  std::sort(moves.begin(), moves.end());
  EXPECT_EQ(moves, (std::vector<std::string>{"c5", "e5"}));  // side lines count in a repertoire
  const Json end = ok(call("GET", "/positions/repertoire?fen=" + url(full_fen(keys()[2])), owner.token));
  ASSERT_EQ(end.size(), 1u);
  EXPECT_TRUE(end[0]["games"][0]["moveSan"].is_null());  // the line ends there
}

// Changes reach the index at once, and a restarted server answers the same from its files.
TEST(PositionIndexUpkeep, FollowsEditsDeletionsAndNewGamesAcrossARestart) {
  // A separate folder, so the restarts here cannot disturb the shared server.
  TempDir dir;
  const auto data = dir.path() / "cluster";
  Person owner;
  std::string col, e4_query;
  // Captures the query by reference; it is filled in only once the collection exists.
  const auto e4_total = [&](const ServerProcess& s) { return ok(call(s, "GET", e4_query, owner.token))["total"].get<int>(); };
  {
    ServerProcess s(LocalServer{data});
    owner = register_person(s, "upkeep");
    col = collection(s, owner, "Upkeep");
    e4_query = "/positions/stats?fen=" + url(full_fen(keys()[1])) + "&databaseIds=" + col;
    import_pgn(s, owner, col, Fixture);
    EXPECT_EQ(e4_total(s), 5);

    // Ids in ascending order; the lookups below take row 2 and row 7, the third and eighth fixture
    // games.
    const db::Result ids = sql_on(s, "SELECT id FROM games WHERE collection_id = $1 ORDER BY id", {col});
    ok(call(s, "DELETE", "/games/" + ids.text(2, 0), owner.token), 204);  // Anand - Carlsen, 1. e4
    EXPECT_EQ(e4_total(s), 4);
    // A new game with only a White name; merging moves into it must reach the index at once.
    const std::string added = ok(call(s, "POST", "/collections/" + col + "/games", owner.token, {{"white", "New"}}), 201)["id"];
    ok(call(s, "POST", "/games/" + added + "/merge-pgn", owner.token, {{"pgn", "1. e4 d5 *"}}));
    EXPECT_EQ(e4_total(s), 5);
    // The empty game gets a first move.
    ok(call(s, "POST", "/games/" + ids.text(7, 0) + "/merge-pgn", owner.token, {{"pgn", "1. e4 *"}}));
    EXPECT_EQ(e4_total(s), 6);
  }
  // The first server has stopped at the end of the block; this one starts on the same folder.
  ServerProcess s(LocalServer{data});
  EXPECT_EQ(e4_total(s), 6);
  // Ten fixture games, less the one deleted, plus the one added, make 10.
  EXPECT_EQ(ok(call(s, "POST", "/collections/" + col + "/duck-rebuild", owner.token)), Json::parse(R"({"games": 10, "duckDisabled": false})"));
  EXPECT_EQ(e4_total(s), 6);
}

}  // namespace
}  // namespace qm::test
