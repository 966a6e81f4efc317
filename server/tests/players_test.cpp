// Players and preparation against the real server and database: one opponent under three
// spellings across collections, counted by hand beside the server's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "api_checks.hpp"
#include "fake_fide.hpp"
#include "http_client.hpp"
#include "server_process.hpp"

namespace qm::test {
namespace {

// A function-local static, so one server process starts on the first call and serves every test in
// this file. Each test therefore registers its own usernames, and data from earlier tests stay in
// the database.
ServerProcess& server() {
  static ServerProcess s;
  return s;
}

// Every request goes to the shared server. The body defaults to JSON null for requests that send
// none.
HttpResponse call(const std::string& method, const std::string& path, const std::string& token, const Json& body = nullptr) {
  return api_call(server(), method, path, token, body);
}

// Percent-encodes every byte except ASCII letters, digits, "-", "." and "_", writing the high and
// low nibbles as two hex digits. For example, "capablanca, jose raul" becomes
// "capablanca%2C%20jose%20raul", and an accented UTF-8 letter becomes one escape per byte.
std::string encoded(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : text) {
    if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_') out += char(ch);
    else out += '%', out += hex[ch >> 4], out += hex[ch & 15];
  }
  return out;
}

// Creates a collection with the given uses, requires 201, and returns the new id.
std::string collection(const Person& p, const std::string& name, const Json& uses) {
  return ok(call("POST", "/collections", p.token, {{"name", name}, {"uses", uses}}), 201)["id"];
}

// Saves one PGN into the collection and returns the stored game's id. ok checks the response
// before the body is read.
std::string save(const Person& p, const std::string& col, const std::string& pgn) {
  return ok(call("POST", "/games/save-pgn", p.token, {{"pgn", pgn}, {"targetId", col}}))["gameId"];
}

// The standard starting position, used in explorer queries that must see every game played from
// the normal start.
const std::string Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Three spellings of one player, differing in accents, comma placement and case, which the server
// is expected to treat as one name.
const std::string Capa[] = {"Capablanca, José Raúl", "Jose Raul Capablanca", "CAPABLANCA,Jose Raul"};
// Picked by k % 3 in fixture_games, so Lasker, Alekhine and Marshall take turns as opponents.
const std::string Rivals[] = {"Lasker, Emanuel", "Alekhine, Alexander", "Marshall, Frank"};

struct Line {
  std::string moves, eco;
};
// The opponent's lines with White: against the Black repertoire below they are covered, covered
// by transposition, a gap after 3.Nf3, ended by the repertoire, and left by the user's side.
const Line WhiteLines[] = {{"1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. Qc2 O-O", "E32"},
                           {"1. c4 e6 2. d4 Nf6 3. Nc3 Bb4 4. e3 O-O", "E41"},
                           {"1. d4 Nf6 2. c4 e6 3. Nf3 b6 4. g3 Bb7", "E15"},
                           {"1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6", "C78"},
                           {"1. d4 d5 2. c4 c6 3. Nf3 Nf6", "D11"}};
const Line BlackLines[] = {{"1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6", "C65"}, {"1. d4 d5 2. c4 e6 3. Nc3 Nf6", "D35"}, {"1. e4 c5 2. Nf3 d6 3. d4 cxd4", "B54"}};

struct FixtureGame {
  std::string white, black, result, date, eco, moves, fen;
  int whiteElo = 0, blackElo = 0;
  bool capaWhite = false, capaBlack = false, twice = false;
  int line = -1;  // into WhiteLines when Capablanca has White
  std::string id;
  // Rating from Capablanca's side, or 0 when the game was saved without rating tags.
  int capaElo() const { return capaWhite ? whiteElo : blackElo; }
  int oppElo() const { return capaWhite ? blackElo : whiteElo; }
  std::string opponent() const { return capaWhite ? black : white; }
  // From Capablanca's side: 1, 0.5, 0, or -1 when unknown.
  double score() const {
    if (result == "1/2-1/2") return 0.5;
    if (result == "*") return -1;
    // For a decisive result, the score is 1 when "1-0" coincides with Capablanca having White. For
    // example, a "0-1" game with Capablanca as Black scores 1.
    return (result == "1-0") == capaWhite ? 1 : 0;
  }
  // Rating tags are written only when whiteElo is set, and fixture_games sets both colours
  // together. A FEN is written only for the set-up game. The result is repeated after the moves as
  // the game terminator.
  std::string pgn(int round) const {
    std::string out = "[Event \"Fixture\"]\n[Round \"" + std::to_string(round) + "\"]\n[Date \"" + date + "\"]\n[White \"" + white +
                      "\"]\n[Black \"" + black + "\"]\n[Result \"" + result + "\"]\n[ECO \"" + eco + "\"]\n";
    if (whiteElo) out += "[WhiteElo \"" + std::to_string(whiteElo) + "\"]\n[BlackElo \"" + std::to_string(blackElo) + "\"]\n";
    if (!fen.empty()) out += "[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n";
    return out + "\n" + moves + " " + result + "\n";
  }
};

// 40 games: 32 of Capablanca's, both colours, three spellings, unknown dates and ratings, every
// result, one from a set-up position, one stored in two collections; 8 of others.
std::vector<FixtureGame> fixture_games() {
  std::vector<FixtureGame> games;
  for (int i = 0; i < 40; ++i) {
    FixtureGame g;
    // Every fifth game (i = 4, 9, ..., 39) is Lasker against Marshall without Capablanca, eight in
    // all, and must stay out of every Capablanca count.
    if (i % 5 == 4) {
      g.white = "Lasker, Emanuel", g.black = "Marshall, Frank", g.result = "1-0", g.date = "1909.05.01";
      g.eco = BlackLines[0].eco, g.moves = BlackLines[0].moves;
      games.push_back(g);
      continue;
    }
    // k numbers Capablanca's games 0 to 31 without gaps. For example, i = 5 gives k = 4, i = 8
    // gives k = 7, and i = 10 gives k = 8.
    const int k = i - i / 5;
    // k % 6 == 5 happens only when k % 3 == 2, so those games replace Marshall with Lasker's
    // second spelling. Lasker meets Capablanca at every k % 3 == 0 (11 games) and at k = 5, 11,
    // 17, 23, 29 (5 games), 16 in all.
    const std::string capa = Capa[k % 3], rival = k % 6 == 5 ? "Emanuel Lasker" : Rivals[k % 3];
    g.capaWhite = k % 2 == 0;
    g.capaBlack = !g.capaWhite;
    g.white = g.capaWhite ? capa : rival;
    g.black = g.capaWhite ? rival : capa;
    // Even k gives Capablanca White and cycles through the five White lines by k / 2; odd k gives
    // Black and the three Black lines. For example, k = 4 takes WhiteLines[2], the 3.Nf3 gap, and
    // k = 3 takes BlackLines[1].
    const Line& line = g.capaWhite ? WhiteLines[k / 2 % 5] : BlackLines[k / 2 % 3];
    if (g.capaWhite) g.line = k / 2 % 5;
    g.moves = line.moves, g.eco = line.eco;
    // Results cycle by k % 5, so k = 4, 9, 14, ... are unfinished and score -1.
    g.result = std::vector<std::string>{"1-0", "0-1", "1/2-1/2", "1-0", "*"}[std::size_t(k % 5)];
    // Dates are unknown at k = 3, 10, 17, 24, 31. Otherwise the year is 1910 + k, the month 01 to
    // 09 and the day 10 to 19; k = 30 gives "1940.04.10". Four-digit years make string order match
    // date order.
    g.date = k % 7 == 3 ? "????.??.??" : std::to_string(1910 + k) + ".0" + std::to_string(1 + k % 9) + ".1" + std::to_string(k % 10);
    // Games with k % 4 == 1 carry no ratings. Capablanca's rating is 2600 + k, highest at 2631 for
    // k = 31. The rival's is 2450 + (k * 37) % 300, so k = 8 gives 2746 against 2608.
    if (k % 4 != 1) {
      const int capa_elo = 2600 + k, rival_elo = 2450 + k * 37 % 300;
      g.whiteElo = g.capaWhite ? capa_elo : rival_elo;
      g.blackElo = g.capaWhite ? rival_elo : capa_elo;
    }
    // k = 31 is a Black game starting from the position after 1.e4 e5 2.Nf3 Nc6, so it never
    // passes through the start position. Its date is also unknown.
    if (k == 31) {
      g.fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
      g.moves = "3. Bb5 a6", g.eco = "C70";
    }
    // Only the first game is also saved into "My games", which checks that a game stored twice is
    // counted once.
    g.twice = k == 0;
    games.push_back(g);
  }
  return games;
}

// One user's three collections and the fixture games, whose ids are filled in by fixture.
struct Fixture {
  Person me;
  std::string reference, mine, rep;
  std::vector<FixtureGame> games;
  // Returns pointers into this Fixture's own vector, so they stay valid only while the Fixture
  // lives unchanged. The eight Lasker–Marshall games are excluded.
  std::vector<const FixtureGame*> capa() const {
    std::vector<const FixtureGame*> out;
    for (const auto& g : games)
      if (g.capaWhite || g.capaBlack) out.push_back(&g);
    return out;
  }
};

// Registers a new user under the given name, which keeps each test's collections apart on the
// shared server.
Fixture fixture(const std::string& name) {
  Fixture f;
  f.me = register_person(server(), name);
  f.reference = collection(f.me, "Reference", Json::array());
  f.mine = collection(f.me, "My games", {"my_games"});
  f.rep = collection(f.me, "Black repertoire", {"repertoire_black"});
  // The Black repertoire answers 1.d4 with 1...Nf6 up to 3...Bb4, and 1.c4 with 1...e6 2.d4 Nf6,
  // reaching the same position as 1.d4 Nf6 2.c4 e6. It answers 1.e4 with 1...e5 up to 3...a6 and
  // has no line with 1...d5.
  for (const char* line : {"1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 *", "1. c4 e6 2. d4 Nf6 *", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *"}) save(f.me, f.rep, line);
  f.games = fixture_games();
  for (std::size_t i = 0; i < f.games.size(); ++i) {
    FixtureGame& g = f.games[i];
    // Round i + 1 differs for each game. The id from the reference save is kept so server answers
    // can be matched by game id.
    g.id = save(f.me, f.reference, g.pgn(int(i) + 1));
    // The same PGN text, round included, as the reference save.
    if (g.twice) save(f.me, f.mine, g.pgn(int(i) + 1));
  }
  return f;
}

// Spellings hold commas, spaces and accents, so the name is percent-encoded.
std::string player_query(const std::string& name) { return "player=" + encoded(name); }

struct Wdl {
  int wins = 0, draws = 0, losses = 0;
  // Each comparison adds 0 or 1, so a score of -1 (unfinished) adds to none of the three.
  void add(double s) { wins += s == 1, draws += s == 0.5, losses += s == 0; }
};

TEST(Preparation, NamesSummaryGamesAndExplorerCountEachGameOnceUnderEverySpelling) {
  const Fixture f = fixture("prep-summary");
  const auto capa = f.capa();

  // "jose" must find a single merged name across the three spellings, with a count of 32.
  const Json names = ok(call("GET", "/preparation/players?q=jose&limit=100", f.me.token))["players"];
  ASSERT_EQ(names.size(), 1u) << names;
  EXPECT_EQ(names[0]["count"], int(capa.size()));
  const Json all_names = ok(call("GET", "/preparation/players?limit=20000", f.me.token))["players"];
  // Capablanca's 32 games outnumber Lasker's 8 + 16, so his name must head the full list.
  EXPECT_EQ(all_names[0], names[0]) << "most games first";

  // Any one spelling stands for all of them.
  const std::string who = player_query("capablanca, jose raul");
  const Json summary = ok(call("GET", "/preparation/summary?" + who, f.me.token));
  std::vector<const FixtureGame*> by_date;
  for (const auto* g : capa)
    if (g->score() >= 0) by_date.push_back(g);
  // Unknown dates sort as the empty string, so they come last in this descending order.
  // stable_sort keeps fixture order among equal keys. The newest is k = 30, a White win dated
  // "1940.04.10".
  std::stable_sort(by_date.begin(), by_date.end(), [](const FixtureGame* a, const FixtureGame* b) {
    const auto key = [](const FixtureGame* g) { return g->date.starts_with("?") ? std::string() : g->date; };
    return key(a) > key(b);
  });
  ASSERT_EQ(summary["form"].size(), 10u);
  EXPECT_EQ(summary["form"][0]["id"], by_date[0]->id);
  EXPECT_EQ(summary["form"][0]["opp"], by_date[0]->opponent());
  EXPECT_EQ(summary["form"][0]["s"], by_date[0]->score());
  // style counts all 32 games, unfinished ones included.
  EXPECT_EQ(summary["style"]["games"], int(capa.size()));

  std::map<std::string, Wdl> white_ecos, black_ecos;
  std::map<std::string, int> white_counts;
  for (const auto* g : capa) {
    (g->capaWhite ? white_ecos : black_ecos)[g->eco].add(g->score());
    // white_counts includes unfinished games, so a row's games may exceed wins + draws + losses.
    if (g->capaWhite) ++white_counts[g->eco];
  }
  EXPECT_EQ(summary["openings"]["white"].size(), white_ecos.size());
  EXPECT_EQ(summary["openings"]["black"].size(), black_ecos.size());
  for (const Json& row : summary["openings"]["white"]) {
    const Wdl& w = white_ecos.at(row["eco"]);
    EXPECT_EQ(row["games"], white_counts.at(row["eco"]));
    EXPECT_EQ(row["wins"], w.wins);
    EXPECT_EQ(row["draws"], w.draws);
    EXPECT_EQ(row["losses"], w.losses);
  }

  // The game list and the explorer see the same games.
  int as_white = 0;
  for (const auto* g : capa) as_white += g->capaWhite;
  const Json list = ok(call("GET", "/preparation/games?" + who + "&color=white&page=1&limit=50", f.me.token));
  EXPECT_EQ(list["total"], as_white);
  EXPECT_EQ(ok(call("GET", "/preparation/games?" + who + "&limit=50", f.me.token))["total"], int(capa.size()));
  // The explorer from the start position, with Capablanca as White, must count the same 16 White
  // games as the game list.
  const Json stats = ok(call("GET", "/positions/stats?fen=" + encoded(Start) + "&referenceOnly=true&" + who + "&playerColor=white", f.me.token));
  EXPECT_EQ(stats["total"], as_white);
  // A period leaves the older games out.
  int since_1930 = 0;
  // Known dates from 1930 on are k = 20 to 30 except k = 24, giving ten games, unfinished ones
  // included.
  for (const auto* g : capa) since_1930 += !g->date.starts_with("?") && g->date >= "1930";
  EXPECT_EQ(ok(call("GET", "/preparation/games?" + who + "&sinceYear=1930", f.me.token))["total"], since_1930);

  // A missing player, an unknown colour and an unknown game type each give 400.
  expect_error(call("GET", "/preparation/summary", f.me.token), 400);
  expect_error(call("GET", "/preparation/games?" + who + "&color=red", f.me.token), 400);
  expect_error(call("GET", "/preparation/summary?" + who + "&gameTypes=chess960", f.me.token), 400);
}

TEST(Preparation, CoverageWalksTheOpponentsGamesThroughTheRepertoireWithTranspositions) {
  const Fixture f = fixture("prep-coverage");
  // Any spelling works; this uses the second.
  const std::string who = player_query(Capa[1]);
  const Json cover = ok(call("GET", "/preparation/coverage?" + who + "&myColor=black", f.me.token));

  // By hand: every White game of theirs is compared (the first moves are all answered); the
  // 3.Nf3 line is the gap.
  std::map<int, int> per_line;
  int total = 0;
  // per_line counts White games by WhiteLines index: 4, 3, 3, 3, 3, 16 in all.
  for (const auto* g : f.capa())
    if (g->capaWhite) ++per_line[g->line], ++total;
  EXPECT_EQ(cover["total"], total);
  EXPECT_EQ(cover["base"], total);
  // With the 3 gap games out of 16, coverage is round(100 * 13 / 16) = round(81.25) = 81.
  EXPECT_EQ(cover["coverage"], std::lround(100.0 * (total - per_line[2]) / total));
  EXPECT_EQ(cover["hasRepertoire"], true);

  std::map<std::string, std::pair<std::string, int>> rows;
  // Each row's SAN moves are joined with spaces to form the key that cases looks up.
  for (const Json& r : cover["rows"]) {
    std::string line;
    for (const Json& san : r["line"]) {
      if (!line.empty()) line += ' ';
      line += san.get<std::string>();
    }
    rows[line] = {r["status"], r["games"]};
  }
  const struct {
    const char* line;
    const char* status;
    int games;
  } cases[] = {
      {"d4", "covered", per_line[0] + per_line[2] + per_line[4]},
      {"d4 Nf6 c4", "covered", per_line[0] + per_line[2]},
      {"d4 Nf6 c4 e6 Nf3", "gap", per_line[2]},
      {"d4 Nf6 c4 e6 Nc3 Bb4 Qc2", "end", per_line[0]},
      {"c4 e6 d4 Nf6 Nc3", "covered", per_line[1]},  // by transposition into the 1.d4 line
      {"c4 e6 d4 Nf6 Nc3 Bb4 e3", "end", per_line[1]},
      {"e4 e5 Nf3 Nc6 Bb5 a6 Ba4", "end", per_line[3]},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(rows.count(c.line)) << c.line;
    EXPECT_EQ(rows[c.line], std::make_pair(std::string(c.status), c.games)) << c.line;
  }
  EXPECT_FALSE(rows.count("d4 d5 c4")) << "the user's side left the repertoire at 1...d5";

  EXPECT_EQ(cover["likely"]["line"], (Json{"d4", "Nf6", "c4", "e6", "Nc3", "Bb4", "Qc2"}));
  EXPECT_EQ(cover["likely"]["games"], per_line[0]);
  EXPECT_DOUBLE_EQ(cover["likely"]["prob"].get<double>(), double(per_line[0]) / total);
  EXPECT_EQ(cover["replies"][0]["move"], "d4");

  // Only the replies followed: 1.e4 games are no longer compared.
  const Json narrowed = ok(call("GET", "/preparation/coverage?" + who + "&myColor=black&reply=" + encoded("e4:c5"), f.me.token));
  EXPECT_EQ(narrowed["base"], total - per_line[3]);

  // This user has no White repertoire, so no coverage figure is given.
  const Json white_side = ok(call("GET", "/preparation/coverage?" + who + "&myColor=white", f.me.token));
  EXPECT_EQ(white_side["hasRepertoire"], false);
  EXPECT_EQ(white_side["coverage"], nullptr);
  expect_error(call("GET", "/preparation/coverage?" + who + "&myColor=green", f.me.token), 400);
}

TEST(Players, IndexRowsHeadToHeadAndReportMatchACountByHand) {
  const Fixture f = fixture("players-index");
  const Json index = ok(call("GET", "/players/index?q=capablanca&showNoFide=true", f.me.token));
  ASSERT_EQ(index["players"].size(), 1u) << index;
  const Json row = index["players"][0];
  Wdl wdl;
  int max_elo = 0;
  // first starts at "9999", above any four-digit year, and last starts empty, so the first known
  // date replaces both. The results are "1910.01.10" (k = 0) and "1940.04.10" (k = 30). max_elo
  // ends at 2631, and unrated games add 0.
  std::string first = "9999", last;
  const auto capa = f.capa();
  for (const auto* g : capa) {
    wdl.add(g->score());
    max_elo = std::max(max_elo, g->capaElo());
    if (!g->date.starts_with("?")) first = std::min(first, g->date), last = std::max(last, g->date);
  }
  EXPECT_EQ(row["games"], int(capa.size()));
  EXPECT_EQ(row["wins"], wdl.wins);
  EXPECT_EQ(row["draws"], wdl.draws);
  EXPECT_EQ(row["losses"], wdl.losses);
  EXPECT_EQ(row["maxElo"], max_elo);
  EXPECT_EQ(row["firstDate"], first);
  EXPECT_EQ(row["lastDate"], last);
  EXPECT_EQ(index["index"]["rows"], 4) << "Capablanca, Lasker, Alekhine and Marshall";

  // Lasker under both his spellings; A's results from A's side, split by A's colour.
  Wdl all, with_white;
  int total = 0;
  // Only Capablanca's games are searched, so the Lasker–Marshall games stay out. That gives 11
  // games under "Lasker, Emanuel" plus 5 under "Emanuel Lasker", 16 in all.
  for (const auto* g : capa)
    if (g->opponent().find("Lasker") != std::string::npos) {
      ++total;
      all.add(g->score());
      if (g->capaWhite) with_white.add(g->score());
    }
  // Neither side is named by the spelling used most, so both sides must be merged across
  // spellings.
  const Json h2h = ok(call("GET", "/players/head-to-head?aName=" + encoded(Capa[2]) + "&bName=" + encoded("Emanuel Lasker"), f.me.token));
  EXPECT_EQ(h2h["total"], total);
  EXPECT_EQ(h2h["all"], (Json{{"wins", all.wins}, {"draws", all.draws}, {"losses", all.losses}}));
  EXPECT_EQ(h2h["aWhite"], (Json{{"wins", with_white.wins}, {"draws", with_white.draws}, {"losses", with_white.losses}}));
  EXPECT_EQ(h2h["games"].size(), std::size_t(total));

  // The report of a record named by one spelling, against the same count.
  // Linked by an alias: other tests' records may share the name.
  const std::string record = sql_on(server(), "INSERT INTO players (name) VALUES ('Capablanca of the index test') RETURNING id").text(0, 0);
  sql_on(server(), "INSERT INTO player_aliases (player_id, alias) VALUES ($1, 'Jose Raul Capablanca')", {record});
  // The report covers all 32 games and lists the three spellings, though the alias names only one.
  const Json report = ok(call("GET", "/players/" + record + "/report", f.me.token));
  EXPECT_EQ(report["total"], int(capa.size()));
  EXPECT_EQ(report["names"].size(), 3u);
  Wdl white_side, even;
  int band_games = 0, lasker = 0;
  for (const auto* g : capa) {
    if (g->capaWhite) white_side.add(g->score());
    lasker += g->opponent().find("Lasker") != std::string::npos;
    // Bands take only rated, finished games. "even" means the ratings differ by less than 100.
    if (g->capaElo() && g->score() >= 0) {
      ++band_games;
      if (std::abs(g->oppElo() - g->capaElo()) < 100) even.add(g->score());
    }
  }
  EXPECT_EQ(report["colors"]["white"]["wins"], white_side.wins);
  EXPECT_EQ(report["colors"]["white"]["losses"], white_side.losses);
  EXPECT_EQ(report["bandGames"], band_games);
  EXPECT_EQ(report["bands"][2]["key"], "even");
  EXPECT_EQ(report["bands"][2]["wins"], even.wins);
  EXPECT_EQ(report["bands"][2]["draws"], even.draws);
  // Lasker heads the rivals with all 16 games, shown under "Lasker, Emanuel".
  EXPECT_EQ(report["rivals"][0]["games"], lasker);
  EXPECT_EQ(report["rivals"][0]["name"], "Lasker, Emanuel");

  // The card is fetched by the index row's id.
  const Json card = ok(call("GET", "/players/card?id=" + row["id"].get<std::string>(), f.me.token));
  EXPECT_EQ(card["stats"]["total"], int(capa.size()));
  EXPECT_EQ(card["name"], row["name"]);
  EXPECT_EQ(card["player"]["id"], record) << "the name links to the record with it as alias";

  // Each bad index parameter on its own must give 400.
  for (const char* bad : {"sort=nope", "minGames=-1", "dir=up", "filter=some"}) expect_error(call("GET", std::string("/players/index?") + bad, f.me.token), 400);
  expect_error(call("GET", "/players/card?id=12345", f.me.token), 404);
}

TEST(Players, ARenameChangesEditableCollectionsOnlyAndTheExplorerFollows) {
  // "rename-owner" shares its collection with "rename-me" as a reader.
  const Person me = register_person(server(), "rename-me"), owner = register_person(server(), "rename-owner");
  const std::string mine = collection(me, "Mine", Json::array()), theirs = collection(owner, "Club", Json::array());
  ok(call("POST", "/collections/" + theirs + "/access", owner.token, {{"username", me.username}, {"role", "reader"}}));
  // The three games differ only in Round, so they are stored as three separate games.
  for (int round = 1; round <= 3; ++round)
    save(me, mine, "[White \"Jose Raul Capablanca\"]\n[Black \"Rival\"]\n[Round \"" + std::to_string(round) + "\"]\n\n1. e4 e5 *\n");
  for (int round = 1; round <= 2; ++round)
    save(owner, theirs, "[White \"Rival\"]\n[Black \"CAPABLANCA,Jose Raul\"]\n[Round \"" + std::to_string(round) + "\"]\n\n1. d4 d5 *\n");
  // Lists "White - Black" for each game in one collection that reaches the start position, as seen
  // by me. The list is sorted so comparisons ignore order.
  const auto whites_of = [&](const std::string& col) {
    std::vector<std::string> out;
    const Json page = ok(call("GET", "/positions/games?fen=" + encoded(Start) + "&databaseIds=" + col, me.token));
    for (const Json& g : page["games"]) out.push_back(g["white"].get<std::string>() + " - " + g["black"].get<std::string>());
    std::sort(out.begin(), out.end());
    return out;
  };
  // A snapshot of the shared collection, used later to show the rename left it unchanged.
  const auto before_theirs = whites_of(theirs);

  // Refused asks change nothing.
  expect_error(call("POST", "/players/merge-names", me.token, {{"names", {"Jose Raul Capablanca"}}, {"target", "X"}}), 400);
  expect_error(call("POST", "/players/merge-names", me.token, {{"names", {"Jose Raul Capablanca", "CAPABLANCA,Jose Raul"}}, {"target", "  "}}), 400);
  EXPECT_EQ(whites_of(mine), std::vector<std::string>(3, "Jose Raul Capablanca - Rival"));

  const Json done = ok(call("POST", "/players/merge-names", me.token,
                            {{"names", {"Jose Raul Capablanca", "CAPABLANCA,Jose Raul"}}, {"target", "Capablanca, José Raúl"}}));
  EXPECT_EQ(done, (Json{{"gamesUpdated", 3}, {"collections", 1}, {"name", "Capablanca, José Raúl"}, {"skippedCollections", 1}, {"tolvekArchive", false}}));
  EXPECT_EQ(whites_of(mine), std::vector<std::string>(3, "Capablanca, José Raúl - Rival"));
  EXPECT_EQ(whites_of(theirs), before_theirs);
  // The new spelling's content key is its own: saving the renamed game again finds it.
  EXPECT_TRUE(ok(call("POST", "/games/save-pgn", me.token,
                      {{"pgn", "[White \"Capablanca, José Raúl\"]\n[Black \"Rival\"]\n[Round \"1\"]\n\n1. e4 e5 *\n"}, {"targetId", mine}}))["already"]);
  // The names list joins the 3 renamed games with the 2 unchanged "CAPABLANCA,Jose Raul" games in
  // the shared collection, a count of 5.
  const Json names = ok(call("GET", "/preparation/players?q=capa", me.token))["players"];
  EXPECT_EQ(names, (Json{{{"name", "Capablanca, José Raúl"}, {"count", 5}}}));
}

TEST(Players, OnlyAdministratorsRebuildAndMergeRows) {
  const Person admin = register_person(server(), "players-admin"), user = register_person(server(), "players-user");
  // Administrator rights are granted directly in the database.
  sql_on(server(), "UPDATE users SET is_system_admin = true WHERE id = $1", {admin.id});
  const std::string col = collection(admin, "Games", {"reference"});
  int round = 0;
  // Two Carlsen spellings, the full one used twice.
  for (const char* name : {"Carlsen, Magnus", "Carlsen, M.", "Carlsen, Magnus"})
    save(admin, col, std::string("[White \"") + name + "\"]\n[Black \"Rival\"]\n[Round \"" + std::to_string(++round) + "\"]\n\n1. e4 *\n");

  expect_error(call("POST", "/players/index/rebuild", user.token), 403);
  expect_error(call("POST", "/players/index/merge", user.token, {{"targetId", "1"}, {"sourceIds", {"2"}}}), 403);

  // Exactly one group is expected, holding the two Carlsen spellings.
  const Json groups = ok(call("GET", "/players/index/duplicates?minGames=1", admin.token))["groups"];
  ASSERT_EQ(groups.size(), 1u) << groups;
  const Json rows = groups[0]["players"];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["name"], "Carlsen, Magnus");
  const std::string target = rows[0]["id"], source = rows[1]["id"];
  // Merging a row into itself gives 400 and an unknown source gives 404. The real merge then
  // rewrites the single "Carlsen, M." game.
  expect_error(call("POST", "/players/index/merge", admin.token, {{"targetId", target}, {"sourceIds", {target}}}), 400);
  expect_error(call("POST", "/players/index/merge", admin.token, {{"targetId", target}, {"sourceIds", {"999"}}}), 404);
  EXPECT_EQ(ok(call("POST", "/players/index/merge", admin.token, {{"targetId", target}, {"sourceIds", {source}}})),
            (Json{{"gamesUpdated", 1}, {"name", "Carlsen, Magnus"}}));
  EXPECT_EQ(ok(call("GET", "/players/index?q=carlsen&showNoFide=true", admin.token))["total"], 1);

  // The rebuild is accepted with 202, and its status is polled until it no longer reports running.
  EXPECT_EQ(call("POST", "/players/index/rebuild", admin.token).status, 202);
  Json state;
  do state = ok(call("GET", "/players/index/status", admin.token));
  while (state["running"] == true);
  EXPECT_EQ(state["error"], nullptr);
  // After the merge, this admin's games hold two names, and the rebuilt index has two rows.
  EXPECT_EQ(state["rows"], 2);
}

TEST(Players, RecordsGatherTheirAliasesGamesAndRatingsForAdministratorsToEdit) {
  const Person admin = register_person(server(), "records-admin"), user = register_person(server(), "records-user");
  sql_on(server(), "UPDATE users SET is_system_admin = true WHERE id = $1", {admin.id});
  const std::string col = collection(admin, "Games", Json::array());
  int round = 0;
  for (const char* name : {"Capablanca, Jose Raul", "Capablanca, Jose Raul", "El Capablanca"})
    save(admin, col, std::string("[White \"") + name + "\"]\n[Black \"Rival\"]\n[Round \"" + std::to_string(++round) + "\"]\n\n1. e4 *\n");
  // The two plain "Capablanca, Jose Raul" games match this accented record, giving a total of 2,
  // but "El Capablanca" does not.
  const std::string capa = sql_on(server(), "INSERT INTO players (fide_id, name, federation, standard_elo) VALUES (100999, 'Capablanca, José Raúl', 'CUB', 2725) RETURNING id").text(0, 0);
  const std::string other = sql_on(server(), "INSERT INTO players (fide_id, name) VALUES (100998, 'Capablanca, J.') RETURNING id").text(0, 0);
  sql_on(server(), "INSERT INTO player_ratings (fide_id, month, kind, elo) VALUES (100999, '1921-03', 'classical', 2720), (100999, '1921-04', 'classical', 2725)");

  EXPECT_EQ(ok(call("GET", "/players/" + capa, admin.token))["stats"]["total"], 2);
  const Json found = ok(call("GET", "/players/search?q=jose%20capa", user.token))["players"];
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const Json& p) { return p["fideId"] == "100999"; })) << found;
  EXPECT_FALSE(std::any_of(found.begin(), found.end(), [](const Json& p) { return p["fideId"] == "100998"; })) << "no Jose in 'Capablanca, J.'";
  // "10099" is a prefix of both 100999 and 100998, so both records are found.
  EXPECT_EQ(ok(call("GET", "/players/search?q=10099", user.token))["players"].size(), 2u);
  EXPECT_EQ(ok(call("GET", "/players/fide-history/100999", user.token))["classical"].size(), 2u);

  expect_error(call("POST", "/players/" + capa + "/aliases", user.token, {{"alias", "El Capablanca"}}), 403);
  expect_error(call("POST", "/players/" + capa + "/aliases", admin.token, {{"alias", " "}}), 400);
  expect_error(call("POST", "/players/999999/aliases", admin.token, {{"alias", "X"}}), 404);
  EXPECT_EQ(call("POST", "/players/" + capa + "/aliases", admin.token, {{"alias", "El Capablanca"}}).status, 204);
  const Json record = ok(call("GET", "/players/" + capa, admin.token));
  EXPECT_EQ(record["stats"]["total"], 3) << "the alias's games join";
  EXPECT_EQ(ok(call("GET", "/players/" + capa + "/games", admin.token))["total"], 3);
  // The only alias at this point is "El Capablanca", so deleting it removes its game from the
  // total again.
  EXPECT_EQ(call("DELETE", "/players/aliases/" + record["aliases"][0]["id"].get<std::string>(), admin.token).status, 204);
  EXPECT_EQ(ok(call("GET", "/players/" + capa, admin.token))["stats"]["total"], 2);

  expect_error(call("POST", "/players/" + capa + "/merge", admin.token, {{"sourceId", capa}}), 400);
  expect_error(call("POST", "/players/" + capa + "/merge", admin.token, {{"sourceId", "999999"}}), 404);
  expect_error(call("POST", "/players/" + capa + "/merge", user.token, {{"sourceId", other}}), 403);
  // "Capablanca, J." matches no game, so none are repointed. The source record disappears, and its
  // name becomes the target's first alias.
  EXPECT_EQ(ok(call("POST", "/players/" + capa + "/merge", admin.token, {{"sourceId", other}, {"rewriteNames", true}}))["gamesRepointed"], 0);
  expect_error(call("GET", "/players/" + other, admin.token), 404);
  EXPECT_EQ(ok(call("GET", "/players/" + capa, admin.token))["aliases"][0]["alias"], "Capablanca, J.");
}

// Builds a two-player list whose ratings vary by call. Capablanca's blitz rating is empty, and
// Lasker's entry has only id, name, country and rating.
std::string fide_xml(int capablanca, int lasker) {
  return "<?xml version=\"1.0\"?>\n<playerslist>\n"
         "<player><fideid>100201</fideid><name>Capablanca, Jose Raul</name><country>CUB</country><title>GM</title><w_title></w_title>"
         "<rating>" + std::to_string(capablanca) + "</rating><rapid_rating>2650</rapid_rating><blitz_rating></blitz_rating><birthday>1888</birthday></player>\n"
         "<player><fideid>100202</fideid><name>Lasker, Emanuel</name><country>GER</country><rating>" + std::to_string(lasker) +
         "</rating></player>\n</playerslist>\n";
}

// Two months of the list, then a broken one and a service that is down: the data stay.
TEST(Players, TheFideListFillsRecordsAndAMonthOfRatingsEachLoad) {
  FakeFide fide;
  // Starts a server of its own, pointed at the fake FIDE service through the environment, apart
  // from the shared server.
  ServerProcess s(LocalServer{.env = {"QM_FIDE_URL=http://127.0.0.1:" + std::to_string(fide.port())}});
  const Person admin = register_person(s, "fide-admin"), user = register_person(s, "fide-user");
  sql_on(s, "UPDATE users SET is_system_admin = true WHERE id = $1", {admin.id});
  const auto refresh = [&](const Person& p, const std::string& month) {
    return api_call(s, "POST", "/players/fide/refresh", p.token, {{"month", month}});
  };
  const auto history = [&] { return ok(api_call(s, "GET", "/players/fide-history/100201", user.token)); };

  // Each answer sets what the fake returns to the next refresh.
  fide.answer(200, zip_of("players_list_xml_foa.xml", fide_xml(2700, 2650)));
  expect_error(refresh(user, "2024-01"), 403);
  // Month 13 is rejected before anything is fetched.
  expect_error(refresh(admin, "2024-13"), 400);
  EXPECT_EQ(ok(refresh(admin, "2024-01")), (Json{{"players", 2}, {"month", "2024-01"}}));
  fide.answer(200, zip_of("players_list_xml_foa.xml", fide_xml(2710, 2640)));
  ok(refresh(admin, "2024-02"));
  const Json two_months = history();
  // Each load adds one month of ratings. Rapid is 2650 in both months, and the empty blitz field
  // adds no entries.
  EXPECT_EQ(two_months["classical"], (Json{{{"month", "2024-01"}, {"elo", 2700}}, {{"month", "2024-02"}, {"elo", 2710}}}));
  EXPECT_EQ(two_months["rapid"].size(), 2u);
  EXPECT_EQ(two_months["blitz"].size(), 0u);

  // A body that starts like a zip but is not one, and then a 503, each give 502. The ratings
  // loaded earlier must stay as they were.
  fide.answer(200, "PK\x03\x04 not really a zip");
  expect_error(refresh(admin, "2024-03"), 502);
  fide.answer(503, "");
  expect_error(refresh(admin, "2024-03"), 502);
  EXPECT_EQ(history(), two_months);
  const Json found = ok(api_call(s, "GET", "/players/search?q=100201", user.token))["players"];
  ASSERT_EQ(found.size(), 1u);
  // The record keeps the latest loaded values: 2710 from 2024-02.
  EXPECT_EQ(found[0]["standardElo"], 2710);
  EXPECT_EQ(found[0]["federation"], "CUB");
  EXPECT_EQ(found[0]["birthYear"], 1888);
  // The card, found by FIDE id and a spelling, shows the title from the list.
  EXPECT_EQ(ok(api_call(s, "GET", "/players/card?fideId=100201&name=" + encoded("Jose Raul Capablanca"), user.token))["player"]["title"], "GM");
}

}  // namespace
}  // namespace qm::test
