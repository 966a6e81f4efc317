// PGN files imported into collections against the real server and database: the log's counts,
// files refused or taken again, archives, single games, memory on a large file, an import cut
// short by a crash or a shutdown, and files opened on the desktop.
#include <signal.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "api_checks.hpp"
#include "files/file_ticket.hpp"
#include "http_client.hpp"
#include "server_process.hpp"
#include "temp_dir.hpp"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Shared with the server as the desktop program shares it, to sign the files it hands over.
const std::string TicketKey = new_ticket_key();

// One server is shared by every test here. It starts on first use, and its environment holds the
// ticket key so that tickets made by handed_over verify. The database is shared too, so each test
// registers people under its own names.
ServerProcess& server() {
  static ServerProcess s(LocalServer{.env = {std::string(FileTicketKeyVariable) + "=" + TicketKey}});
  return s;
}

HttpResponse call(const ServerProcess& s, const std::string& method, const std::string& path, const std::string& token,
                  const Json& body = nullptr) {
  return api_call(s, method, path, token, body);
}
// These overloads, and the others without a ServerProcess, act on the shared server.
HttpResponse call(const std::string& method, const std::string& path, const std::string& token, const Json& body = nullptr) {
  return call(server(), method, path, token, body);
}

Person person(const ServerProcess& s, const std::string& name) { return register_person(s, name); }
Person person(const std::string& name) { return person(server(), name); }

std::string collection(const ServerProcess& s, const Person& p, const std::string& name) {
  // Creating a collection must answer 201; the new collection's id comes from that answer.
  return ok(call(s, "POST", "/collections", p.token, {{"name", name}}), 201)["id"];
}
std::string collection(const Person& p, const std::string& name) { return collection(server(), p, name); }

// A multipart upload as a browser sends it, with a text field before the file.
HttpResponse upload(const ServerProcess& s, const Person& p, const std::string& col, const std::string& file_name,
                    const std::string& bytes, const std::string& query = "", const std::string& field = "pgn") {
  // The boundary must not appear in the uploaded bytes, or the server would split the file at it.
  const std::string b = "qmBoundary7MA4YWxk";
  // The "note" text part comes first, so the server has to skip a non-file part to reach the file.
  // `field` can be renamed so a test can send the file under a name the server does not look for.
  std::string body = "--" + b + "\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\nhello\r\n--" + b +
                     "\r\nContent-Disposition: form-data; name=\"" + field + "\"; filename=\"" + file_name +
                     "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n--" + b + "--\r\n";
  // This explicit multipart Content-Type overrides the client's application/json default for
  // non-empty bodies.
  return HttpClient(s.port()).request("POST", "/api/collections/" + col + "/import" + query, body,
                                      {{"Authorization", "Bearer " + p.token}, {"Content-Type", "multipart/form-data; boundary=" + b}});
}
HttpResponse upload(const Person& p, const std::string& col, const std::string& file_name, const std::string& bytes,
                    const std::string& query = "") {
  return upload(server(), p, col, file_name, bytes, query);
}

Json import_log(const ServerProcess& s, const Person& p, const std::string& id) { return ok(call(s, "GET", "/imports/" + id, p.token)); }

// The log once the import has ended.
Json finished(const ServerProcess& s, const Person& p, const std::string& id) {
  // The log is polled every 50 ms for up to 300 seconds. On timeout the EXPECT fails, but the last
  // log is still returned, so later checks run against a log that is still "running".
  const auto deadline = std::chrono::steady_clock::now() + 300s;
  Json log = import_log(s, p, id);
  while (log["status"] == "running" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(50ms);
    log = import_log(s, p, id);
  }
  EXPECT_NE(log["status"], "running") << "the import did not end";
  return log;
}
Json finished(const Person& p, const std::string& id) { return finished(server(), p, id); }

std::string import_id(const HttpResponse& r) { return ok(r)["importLogId"]; }

// The defaulted == lets a single EXPECT_EQ compare status and all four counts at once. The
// operator<< below lets gtest print both sides when they differ.
struct Counts {
  std::string status;
  int total, imported, duplicates, errors;
  bool operator==(const Counts&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Counts& c) {
  return out << c.status << " total " << c.total << " imported " << c.imported << " duplicates " << c.duplicates << " errors " << c.errors;
}
// get<> throws if a field is missing or has the wrong type, which fails the test.
Counts counts(const Json& log) {
  return {log["status"].get<std::string>(), log["totalGames"].get<int>(), log["imported"].get<int>(), log["duplicates"].get<int>(),
          log["errors"].get<int>()};
}

// Three games, the first of them again, and one whose FEN cannot be read (game 4, line 23).
const std::string Fixture = R"([Event "First"]
[White "Anna"]
[Black "Bert"]
[Result "1-0"]

1. e4 e5 2. Nf3 Nc6 3. Bb5 1-0

[Event "Second"]
[White "Carl"]
[Black "Dora"]
[Result "*"]

1. d4 d5 2. c4 *

[Event "First"]
[White "Anna"]
[Black "Bert"]
[Result "1-0"]

1. e4 e5 2. Nf3 Nc6 3. Bb5 1-0

[Event "Broken"]
[FEN "not a position"]

1. e4 *

[Event "Third"]
[White "José"]

1. c4 e5 *
)";

// A game that is not in Fixture, so it counts as new wherever Fixture was already imported.
const std::string OneMoreGame = "[Event \"Fourth\"]\n\n1. g3 d5 2. Bg2 *\n";

db::Result sql(const std::string& query, const std::vector<db::Param>& params = {}) { return sql_on(server(), query, params); }

TEST(ImportsUpload, LogCountsNewDuplicateAndUnreadableGamesAndTheGamesKeepTheirFile) {
  Person owner = person("imp-count");
  const std::string col = collection(owner, "Counted");
  const std::string id = import_id(upload(owner, col, "fixture.pgn", Fixture));
  const Json log = finished(owner, id);
  // Five games are read. First, Second and Third are stored (3), the repeated First is a duplicate
  // (1), and Broken's FEN fails (1).
  EXPECT_EQ(counts(log), (Counts{"ok", 5, 3, 1, 1}));
  EXPECT_EQ(log["fileName"], "fixture.pgn");
  EXPECT_EQ(log["databaseId"], col);
  EXPECT_TRUE(log["errorMessage"].is_null());
  EXPECT_NE(log["log"].get<std::string>().find("Game 4 (line 23): FEN"), std::string::npos) << log["log"];
  EXPECT_EQ(sql("SELECT count(*) FROM games WHERE collection_id = $1", {col}).int64(0, 0), 3);

  const std::string game = sql("SELECT id FROM games WHERE collection_id = $1 AND event = 'Third'", {col}).text(0, 0);
  const Json header = ok(call("GET", "/games/" + game, owner.token));
  EXPECT_EQ(header["white"], "José");
  EXPECT_EQ(header["sourceFile"], "fixture.pgn");
  EXPECT_TRUE(header["importedAt"].is_string());

  const Json history = ok(call("GET", "/collections/" + col + "/imports", owner.token));
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0]["id"], id);
  EXPECT_EQ(history[0]["username"], owner.username);
  // The log keeps the size of the uploaded file, not of the multipart body. Fixture.size() counts
  // bytes, so "José" adds two for é.
  EXPECT_EQ(history[0]["fileSize"], Fixture.size());
  EXPECT_EQ(history[0]["status"], "ok");
  // Compared as one vector, so a failure shows all three numbers together.
  EXPECT_EQ((std::vector<int>{history[0]["imported"].get<int>(), history[0]["duplicates"].get<int>(), history[0]["errors"].get<int>()}), (std::vector<int>{3, 1, 1}));

  Person stranger = person("imp-count-stranger");
  // Another user gets not_found, the same answer as for a log that does not exist.
  expect_error(call("GET", "/imports/" + id, stranger.token), 404, "not_found");
}

// Files from the wild: a FEN the reader mends keeps its game, noted but not counted as an error; a comment that
// never closes costs only its own game.
TEST(ImportsUpload, AMendedFenKeepsItsGameAndAnOpenCommentOnlyItsOwn) {
  // Four games: one plain, one with a FEN the reader mends, one whose comment never closes, and
  // one after it. Expected: 4 read, 3 stored, 1 error.
  const std::string pgn = "[Event \"Before\"]\n\n1. e4 e5 *\n\n"                                                  // lines 1-3
                          "[Event \"Mended\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w KQ - 0 0\"]\n\n1. e4 Kd7 *\n\n"  // 5-8
                          "[Event \"Open\"]\n\n1. d4 {never closed\n\n"                                            // 10-12
                          "[Event \"After\"]\n\n1. c4 {closed} e5 *\n";                                             // 14-16
  Person owner = person("imp-mended");
  const std::string col = collection(owner, "Mended");
  const Json log = finished(owner, import_id(upload(owner, col, "wild.pgn", pgn)));
  EXPECT_EQ(counts(log), (Counts{"ok", 4, 3, 0, 1}));
  const std::string text = log["log"];
  // In the FEN the king stands on e1 with no rooks, so both castling rights are dropped. A
  // full-move number of 0 becomes 1. The game still counts as imported.
  EXPECT_NE(text.find("Game 2 (line 6): FEN repaired: impossible castling right 'K' dropped; impossible castling right 'Q' "
                      "dropped; full-move number '0' read as 1"),
            std::string::npos) << text;
  EXPECT_NE(text.find("Game 3 (line 12): comment never closes"), std::string::npos) << text;
  const std::string mended = sql("SELECT id FROM games WHERE collection_id = $1 AND event = 'Mended'", {col}).text(0, 0);
  EXPECT_EQ(ok(call("GET", "/games/" + mended, owner.token))["startingFen"], "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  EXPECT_EQ(sql("SELECT count(*) FROM games WHERE collection_id = $1 AND event = 'After'", {col}).int64(0, 0), 1);
}

TEST(ImportsUpload, TheSameFileAgainIsRefusedUnlessForced) {
  Person owner = person("imp-again");
  const std::string col = collection(owner, "Again");
  const std::string first = import_id(upload(owner, col, "fixture.pgn", Fixture));
  finished(owner, first);

  // The file comes back under another name and is still refused, so a file is matched by its
  // content, not its name.
  const HttpResponse again = upload(owner, col, "renamed.pgn", Fixture);
  expect_error(again, 409, "duplicate_file");
  EXPECT_EQ(again.json()["previous"]["id"], first);
  EXPECT_EQ(again.json()["previous"]["fileName"], "fixture.pgn");
  // The earlier import has ended, so "running" is false.
  EXPECT_EQ(again.json()["running"], false);

  const std::string forced = import_id(upload(owner, col, "fixture.pgn", Fixture, "?force=1"));
  // When forced, nothing new is stored. The three stored games and the repeated First count as 4
  // duplicates, and Broken is still an error.
  EXPECT_EQ(counts(finished(owner, forced)), (Counts{"ok", 5, 0, 4, 1}));
  const Json history = ok(call("GET", "/collections/" + col + "/imports", owner.token));
  ASSERT_EQ(history.size(), 2u);
  // The history lists the newest import first.
  EXPECT_EQ(history[0]["id"], forced);
  EXPECT_EQ(history[1]["id"], first);
}

TEST(ImportsUpload, GamesOfTheOwnersOtherCollectionsAreDuplicatesUnlessTheCollectionAllowsThem) {
  Person owner = person("imp-scope"), other = person("imp-scope-other");
  finished(owner, import_id(upload(owner, collection(owner, "Scope first"), "fixture.pgn", Fixture)));

  const std::string allowing = collection(owner, "Scope allowing");
  ok(call("PATCH", "/collections/" + allowing, owner.token, {{"allowExternalDuplicates", true}}));
  // person is a reference. The people it points to live in the test body, which outlives the loop.
  struct Case {
    const Person& person;
    std::string collection;
    Counts expected;
  };
  // The owner's second collection finds all four readable games already stored elsewhere (0 new, 4
  // duplicates). The collection that allows external duplicates, and another user's collection,
  // see only the repeat within the file (3 new, 1 duplicate).
  for (const Case& c : {Case{owner, collection(owner, "Scope second"), {"ok", 5, 0, 4, 1}},
                        Case{owner, allowing, {"ok", 5, 3, 1, 1}},
                        Case{other, collection(other, "Scope someone else's"), {"ok", 5, 3, 1, 1}}}) {
    EXPECT_EQ(counts(finished(c.person, import_id(upload(c.person, c.collection, "fixture.pgn", Fixture)))), c.expected) << c.collection;
  }
}

TEST(ImportsUpload, ManyAtOnceWaitTheirTurnAndStoreEachGameOnce) {
  Person owner = person("imp-many");
  std::vector<std::string> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(import_id(upload(owner, collection(owner, "Many " + std::to_string(i)), "fixture.pgn", Fixture)));
  // Only the three numeric fields are summed. Status and total stay at "" and 0, so they match the
  // expected value as written.
  Counts sum{"", 0, 0, 0, 0};
  for (const auto& id : ids) {
    const Counts c = counts(finished(owner, id));
    EXPECT_EQ(c.status, "ok");
    sum.imported += c.imported, sum.duplicates += c.duplicates, sum.errors += c.errors;
  }
  // The owner's collections count as one: the three games are stored by whichever import came first.
  EXPECT_EQ(sum, (Counts{"", 0, 3, 5 * 4 - 3, 5}));
}

// A ZIP archive of the named entries.
std::string zip_of(const std::vector<std::pair<std::string, std::string>>& entries) {
  // libzip writes the archive to a path, so it is built in a temporary directory and read back as
  // bytes.
  TempDir dir;
  const std::string path = (dir.path() / "a.zip").string();
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [name, text] : entries) {
    // With freep set to 0, libzip does not take ownership of the buffer. The data is read at
    // zip_close, while `entries` still holds it.
    zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  zip_close(archive);
  std::ifstream in(path, std::ios::binary);
  // The whole archive file becomes the returned string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ImportsUpload, AZipArchiveIsReadEntryByEntryAndOnlyItsPgnFiles) {
  Person owner = person("imp-zip");
  const std::string col = collection(owner, "Zipped");
  const std::string zip = zip_of({{"fixture.pgn", Fixture}, {"notes.txt", OneMoreGame}, {"more/FOURTH.PGN", OneMoreGame}});
  // Fixture's 5 games plus FOURTH.PGN make 6: the .txt entry is skipped and the upper-case
  // extension is read. The 4 new games are Fixture's three plus Fourth.
  EXPECT_EQ(counts(finished(owner, import_id(upload(owner, col, "games.zip", zip)))), (Counts{"ok", 6, 4, 1, 1}));

  const std::string broken = collection(owner, "Zip broken");
  // The bytes start like a ZIP entry but are not one. The upload is still accepted and returns an
  // import id, and the failure shows up only in the finished log.
  const Json log = finished(owner, import_id(upload(owner, broken, "damaged.zip", "PK\x03\x04 not really")));
  EXPECT_EQ(log["status"], "error");
  EXPECT_TRUE(log["errorMessage"].is_string());
}

TEST(ImportsUpload, RefusesWhatItCannotReadAndKeepsNoLog) {
  Person owner = person("imp-refuse"), reader = person("imp-refuse-reader");
  const std::string col = collection(owner, "Refusing");
  ok(call("POST", "/collections/" + col + "/access", owner.token, {{"username", reader.username}, {"role", "reader"}}));
  struct Case {
    std::string field, file_name;
    int status;
    std::string code;
  };
  // Database formats by extension give unsupported_format, and other extensions give
  // unsupported_file_type. A file under a part name other than "pgn" gives missing_file.
  for (const Case& c : {Case{"pgn", "base.cbv", 400, "unsupported_format"}, Case{"pgn", "base.2CBV", 400, "unsupported_format"},
                        Case{"pgn", "notes.txt", 400, "unsupported_file_type"}, Case{"file", "games.pgn", 400, "missing_file"}}) {
    SCOPED_TRACE(c.field + " " + c.file_name);
    expect_error(upload(server(), owner, col, c.file_name, Fixture, "", c.field), c.status, c.code);
  }
  // The file import route takes only multipart. The same PGN sent as a JSON field is a
  // bad_request.
  expect_error(call("POST", "/collections/" + col + "/import", owner.token, {{"pgn", Fixture}}), 400, "bad_request");
  // A collection reader may not import into it.
  expect_error(upload(reader, col, "games.pgn", Fixture), 403, "forbidden");
  // None of the refused attempts left a log behind, so the history is still empty.
  EXPECT_EQ(ok(call("GET", "/collections/" + col + "/imports", owner.token)), Json::array());
}

TEST(ImportsOne, AGameAlreadyInTheCollectionIsNotAddedAgain) {
  Person owner = person("imp-one");
  const std::string col = collection(owner, "One by one");
  const Json first = ok(call("POST", "/collections/" + col + "/import-one", owner.token, {{"pgn", OneMoreGame}}));
  EXPECT_EQ(first["duplicate"], false);
  const Json again = ok(call("POST", "/collections/" + col + "/import-one", owner.token, {{"pgn", OneMoreGame}}));
  // The second call reports the same game id and marks it a duplicate.
  EXPECT_EQ(again, (Json{{"gameId", first["gameId"]}, {"duplicate", true}}));
  // The game is found by content by a file import too.
  EXPECT_EQ(counts(finished(owner, import_id(upload(owner, col, "fourth.pgn", OneMoreGame)))), (Counts{"ok", 1, 0, 1, 0}));
  expect_error(call("POST", "/collections/" + col + "/import-one", owner.token, {{"pgn", "no game here"}}), 400);
}

// Games from the benchmarks' generator, made once.
const std::string& generated_games() {
  // The lambda runs once, on first use, so every test shares the same text. The binary's path
  // comes from a compile-time macro. 40000 is the game count the large tests expect.
  static const std::string text = [] {
    std::FILE* pipe = popen(QM_PGN_GENERATE_BIN " 40000 7", "r");
    std::string out;
    char buf[1 << 16];
    // Reads 64 KiB at a time until fread returns 0 at end of output.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    pclose(pipe);
    return out;
  }();
  return text;
}

// Sign-in hashes passwords with Argon2id, which takes 64 MB for a moment: the peak counts from here.
void reset_peak_rss(pid_t pid) { std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5"; }

// "VmHWM" (the peak) or "VmRSS" (now) of /proc/PID/status.
long rss_bytes(pid_t pid, const std::string& field) {
  // /proc/PID/status gives these fields in kB. stol stops at the " kB" suffix, and the result is
  // scaled to bytes.
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1)) * 1024;
  // -1 when the field is not present.
  return -1;
}

TEST(ImportsLarge, ALargeFileIsImportedWithoutHoldingItInMemory) {
  Person owner = person("imp-large");
  const std::string col = collection(owner, "Large");
  const std::string& pgn = generated_games();
  // The file must be over 100 MiB, so a server that held it whole would exceed the limit below.
  ASSERT_GT(pgn.size(), 100u << 20);
  // Clears the peak before the import, so the earlier Argon2id sign-in peak is not counted.
  reset_peak_rss(server().pid());
  const long before = rss_bytes(server().pid(), "VmRSS");
  const Json log = finished(owner, import_id(upload(owner, col, "large.pgn", pgn)));
  EXPECT_EQ(counts(log), (Counts{"ok", 40000, 40000, 0, 0}));
  // Two batches of games with their positions, the reader's buffers and the position index's sort
  // buffer, whatever the file's size; and the index's record of each game and table of names (the
  // generated file has tens of thousands).
  const long added = rss_bytes(server().pid(), "VmHWM") - before;
  // The growth of the peak over the resident size just before the upload must stay under 60% of
  // the file. For a 200 MiB file that allows up to 120 MiB.
  EXPECT_LT(added, long(pgn.size() * 6 / 10)) << (added >> 20) << " MB more at the peak for a file of " << (pgn.size() >> 20) << " MB";
}

// name becomes the test's suffix, stop ends the server, and errorMessage is what the log must say
// once a new server has started on the same data.
struct Stop {
  std::string name;
  std::function<void(ServerProcess&)> stop;
  std::string errorMessage;
};

class ImportsCutShort : public testing::TestWithParam<Stop> {};

TEST_P(ImportsCutShort, KeepsTheWrittenBatchesAndALogThatMatchesThem) {
  TempDir dir;
  const fs::path data = dir.path() / "data";
  Person owner;
  std::string col, id, queued_col, queued;
  {
    // A server of its own with its own data directory, so it can be stopped and its data reopened.
    // One import slot makes a second import wait.
    ServerProcess first(LocalServer{.data_dir = data, .env = {"QM_IMPORT_SLOTS=1"}});
    owner = person(first, "imp-cut");
    col = collection(first, owner, "Cut short");
    id = import_id(upload(first, owner, col, "large.pgn", generated_games()));
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    Json log = import_log(first, owner, id);
    // Polls every 5 ms until the first batch is stored, so the server is stopped mid-import. It
    // gives up after 120 s or if the import ends early.
    while (log["status"] == "running" && log["imported"] == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(5ms);
      log = import_log(first, owner, id);
    }
    // One import runs at a time here, so this one waits its turn when the server stops.
    queued_col = collection(first, owner, "Queued");
    queued = import_id(upload(first, owner, queued_col, "small.pgn", "[White \"Queued\"]\n\n1. e4 *\n"));
    // With the only slot busy, the small import has stored nothing yet.
    EXPECT_EQ(import_log(first, owner, queued)["imported"], 0);
    // If the import had already finished, the checks below would test nothing, so the test stops
    // here.
    ASSERT_EQ(import_log(first, owner, id)["status"], "running") << "the import ended before it could be cut short";
    GetParam().stop(first);
    // The block then ends and destroys `first` before `again` opens the same data directory.
    ASSERT_TRUE(first.wait_exit(60s));
  }
  ServerProcess again(LocalServer{data});
  const Json log = import_log(again, owner, id);
  EXPECT_EQ(log["status"], "error");
  EXPECT_EQ(log["errorMessage"], GetParam().errorMessage);
  EXPECT_GT(log["imported"], 0);
  EXPECT_LT(log["imported"], 40000);
  // After the restart, the log's count and the stored rows agree: each stored batch is counted,
  // and nothing is counted that was not stored.
  EXPECT_EQ(sql_on(again, "SELECT count(*) FROM games WHERE collection_id = $1", {col}).int64(0, 0), log["imported"].get<long>());

  // The queued import never started: it ends as failed, with nothing stored.
  const Json waited = import_log(again, owner, queued);
  EXPECT_EQ(waited["status"], "error");
  EXPECT_EQ(waited["imported"], 0);
  EXPECT_EQ(sql_on(again, "SELECT count(*) FROM games WHERE collection_id = $1", {queued_col}).int64(0, 0), 0);

  // The position index answers for exactly the games that were kept.
  const Json stats = ok(call(again, "GET", "/positions/stats?fen=rnbqkbnr%2Fpppppppp%2F8%2F8%2F8%2F8%2FPPPPPPPP%2FRNBQKBNR%20w%20KQkq%20-%200%201&databaseIds=" + col,
                             owner.token));
  EXPECT_EQ(stats["total"].get<long>(),
            sql_on(again, "SELECT count(*) FROM games WHERE collection_id = $1 AND starting_fen IS NULL", {col}).int64(0, 0));
}

// A batch the database refuses is rolled back whole: the log says why and counts only the games kept.
TEST(ImportsFailure, ABatchTheDatabaseRefusesEndsTheImportWithTheEarlierBatchesKept) {
  Person owner = person("imp-refused");
  const std::string col = collection(owner, "Refused");
  // A trigger that raises on one particular White name makes the database refuse the batch that
  // holds that game.
  sql_on(server(), "CREATE FUNCTION refuse_poison() RETURNS trigger LANGUAGE plpgsql AS "
                   "$$ BEGIN IF NEW.white = 'Poison, Pat' THEN RAISE EXCEPTION 'poisoned row'; END IF; RETURN NEW; END $$",
         {});
  sql_on(server(), "CREATE TRIGGER refuse_poison BEFORE INSERT ON games FOR EACH ROW EXECUTE FUNCTION refuse_poison()", {});
  // Cuts at the first "[Event " found after one eighth of the generated text, so the kept part
  // ends on a whole game. That is about 5000 of the 40000.
  std::string pgn = generated_games().substr(0, generated_games().find("[Event ", generated_games().size() / 8));
  pgn += "\n[White \"Poison, Pat\"]\n[Black \"Nobody\"]\n\n1. d4 *\n";
  const Json log = finished(owner, import_id(upload(owner, col, "poisoned.pgn", pgn)));
  // The trigger is dropped before any check, so a failing check cannot leave it in place for later
  // tests on the shared server.
  sql_on(server(), "DROP TRIGGER refuse_poison ON games", {});
  sql_on(server(), "DROP FUNCTION refuse_poison()", {});

  EXPECT_EQ(log["status"], "error");
  EXPECT_NE(log["errorMessage"].get<std::string>().find("poisoned row"), std::string::npos) << log["errorMessage"];
  EXPECT_NE(log["log"].get<std::string>().find("Failed: "), std::string::npos) << log["log"];
  // No more than 5000 games are counted, and the stored rows match that count.
  EXPECT_LT(log["imported"].get<long>(), 5001);
  EXPECT_EQ(sql_on(server(), "SELECT count(*) FROM games WHERE collection_id = $1", {col}).int64(0, 0), log["imported"].get<long>());
  // The refused row is stored in no collection.
  EXPECT_EQ(sql_on(server(), "SELECT count(*) FROM games WHERE white = 'Poison, Pat'", {}).int64(0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Imports, ImportsCutShort,
                         testing::Values(Stop{"Killed", [](ServerProcess& s) { s.kill(SIGKILL); },
                                              "The server stopped during the import; the games imported before that were kept."},
                                         Stop{"ShutDown", [](ServerProcess& s) { s.send_shutdown(); }, "interrupted"}),
                         [](const auto& info) { return info.param.name; });

// An empty object exports the whole collection.
HttpResponse export_pgn(const Person& p, const std::string& col, const Json& body = Json::object()) {
  return call("POST", "/collections/" + col + "/pgn", p.token, body);
}

std::vector<std::string> events_in(const std::string& pgn) {
  std::vector<std::string> out;
  std::istringstream in(pgn);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("[Event \"")) out.push_back(line.substr(8, line.size() - 10));
  return out;
}

TEST(ImportsExport, ACollectionGoesOutInItsStoredOrderAndComesBackAsTheSameGames) {
  Person owner = person("exp-order");
  const std::string col = collection(owner, "Exported");
  // Stored: First, Second, Third and Fourth. The repeated First is a duplicate, and Broken fails.
  finished(owner, import_id(upload(owner, col, "fixture.pgn", Fixture + "\n" + OneMoreGame)));
  // An edit after the import: the new side line's node id is out of reading order.
  const std::string first = sql("SELECT id FROM games WHERE collection_id = $1 AND event = 'First'", {col}).text(0, 0);
  // Element 0 is the node of 1. e4. A child added under it with c7-c5 becomes a side line beside
  // 1... e5.
  const Json e4 = ok(call("GET", "/games/" + first + "/moves", owner.token))[0];
  ok(call("POST", "/games/" + first + "/nodes", owner.token, {{"parentId", e4["id"]}, {"from", "c7"}, {"to", "c5"}}));
  // Sorting by event ascending sets the stored order that the export must follow.
  ok(call("PATCH", "/collections/" + col + "/sort", owner.token, {{"sortBy", "event"}, {"sortDir", "asc"}}));
  // Deleted games stay out.
  const std::string third = sql("SELECT id FROM games WHERE collection_id = $1 AND event = 'Third'", {col}).text(0, 0);
  ok(call("DELETE", "/games/" + third, owner.token), 204);

  const HttpResponse all = export_pgn(owner, col);
  ASSERT_EQ(all.status, 200) << all.body;
  // Third is deleted, and the rest come out in event order.
  EXPECT_EQ(events_in(all.body), (std::vector<std::string>{"First", "Fourth", "Second"}));
  EXPECT_NE(all.body.find("(1... c5)"), std::string::npos) << all.body;
  // The exported text, side line included, imports again as the same three games: all of them are
  // duplicates.
  EXPECT_EQ(counts(finished(owner, import_id(upload(owner, col, "exported.pgn", all.body)))), (Counts{"ok", 3, 0, 3, 0}));

  const std::string fourth = sql("SELECT id FROM games WHERE collection_id = $1 AND event = 'Fourth'", {col}).text(0, 0);
  // Ids can be given as "online:"-prefixed strings or as numbers. Fourth is listed first, yet the
  // output keeps the collection's order.
  const HttpResponse some = export_pgn(owner, col, {{"ids", {"online:" + fourth, std::stoll(first)}}});
  EXPECT_EQ(events_in(some.body), (std::vector<std::string>{"First", "Fourth"}));
}

TEST(ImportsExport, ClocksAsTextReadersAndStrangers) {
  Person owner = person("exp-clock"), reader = person("exp-clock-reader"), stranger = person("exp-clock-stranger");
  const std::string col = collection(owner, "Clocked");
  ok(call("POST", "/collections/" + col + "/access", owner.token, {{"username", reader.username}, {"role", "reader"}}));
  ok(call("POST", "/collections/" + col + "/import-one", owner.token,
          {{"pgn", "[Event \"Blitz\"]\n\n1. e4 { [%clk 1:30:00] } e5 { fine [%clk 0:05:00] } *\n"}}));

  const HttpResponse with_commands = export_pgn(reader, col);
  EXPECT_NE(with_commands.body.find("[%clk 1:30:00]"), std::string::npos) << with_commands.body;
  const HttpResponse as_text = export_pgn(reader, col, {{"clockWhite", "W"}, {"clockBlack", "B"}});
  // With clock labels, each clock command becomes text: 1:30:00 gives W130 and 0:05:00 gives B005.
  // The comment's own words stay.
  EXPECT_NE(as_text.body.find("1. e4 { W130 } 1... e5 { fine B005 }"), std::string::npos) << as_text.body;
  EXPECT_EQ(as_text.body.find("%clk"), std::string::npos);

  // Someone with no access gets not_found, so they cannot tell whether the collection exists.
  expect_error(export_pgn(stranger, col), 404, "not_found");
  expect_error(export_pgn(owner, col, {{"ids", {"x1"}}}), 400, "bad_request");
  expect_error(call("GET", "/positions/tolvek-pgn/12", owner.token), 404, "not_found");
}

// The body the page sends for a file the desktop program handed over.
Json handed_over(const fs::path& path) {
  const std::optional<TicketedFile> t = ticket_file(TicketKey, path);
  EXPECT_TRUE(t) << path;
  // If signing fails, the EXPECT above has already failed. An empty body still lets the call run.
  return t ? Json{{"path", t->path}, {"ticket", t->ticket}} : Json::object();
}

TEST(ImportsOpenFile, OnlyTheFileAHandedOverTicketNamesIsRead) {
  Person owner = person("imp-open-refuse");
  TempDir dir;
  const fs::path games = dir.path() / "games.pgn", other = dir.path() / "other.pgn", swapped = dir.path() / "swapped.pgn",
                 written = dir.path() / "written.pgn";
  // Every file, including the .txt and .cbv, holds Fixture, so only path, type and ticket differ
  // between the cases.
  for (const fs::path& p : {games, other, swapped, written, dir.path() / "notes.txt", dir.path() / "base.cbv"}) std::ofstream(p) << Fixture;
  const Json games_ticket = handed_over(games), swapped_ticket = handed_over(swapped), written_ticket = handed_over(written);
  // After the tickets were made: a path now leads to another file, a file has grown.
  fs::rename(swapped, dir.path() / "moved.pgn");
  fs::create_symlink(other, swapped);
  // The ticketed file grows after its ticket was made.
  std::ofstream(written, std::ios::app) << OneMoreGame;
  fs::create_symlink(games, dir.path() / "link.pgn");

  const std::string ticket = games_ticket["ticket"];
  // Each body must be refused: no ticket, another file's ticket, a ticket from another key, a
  // missing file, a directory, a path with "..", a symlink to the ticketed file, the swapped path
  // and the grown file.
  for (const Json& body : {Json{{"path", games.string()}},
                           Json{{"path", games.string()}, {"ticket", handed_over(other)["ticket"]}},
                           Json{{"path", games.string()}, {"ticket", ticket_file("another key", games)->ticket}},
                           Json{{"path", (dir.path() / "missing.pgn").string()}, {"ticket", ticket}},
                           Json{{"path", dir.path().string()}, {"ticket", ticket}},
                           Json{{"path", (dir.path() / "x/../games.pgn").string()}, {"ticket", ticket}},
                           Json{{"path", (dir.path() / "link.pgn").string()}, {"ticket", ticket}},
                           swapped_ticket, written_ticket}) {
    SCOPED_TRACE(body.dump());
    const HttpResponse r = call("POST", "/open-file", owner.token, body);
    expect_error(r, 403, "forbidden");
    // The same words whether the path exists or not.
    EXPECT_EQ(r.body.find(dir.path().string()), std::string::npos) << r.body;
  }
  // Once a valid ticket is accepted, the file type is still checked. These two files get the same
  // codes as an upload would.
  expect_error(call("POST", "/open-file", owner.token, handed_over(dir.path() / "notes.txt")), 400, "unsupported_file_type");
  expect_error(call("POST", "/open-file", owner.token, handed_over(dir.path() / "base.cbv")), 400, "unsupported_format");
  EXPECT_EQ(ok(call("POST", "/open-file", owner.token, games_ticket))["status"], "imported");

  // The key stays with the server: PostgreSQL, which it starts, never sees it.
  ASSERT_TRUE(server().postmaster());
  // environ holds NUL-separated VAR=value entries. The non-empty check shows the file was read, so
  // the absence of the key's name means something.
  std::ifstream environ("/proc/" + std::to_string(*server().postmaster()) + "/environ");
  const std::string variables((std::istreambuf_iterator<char>(environ)), std::istreambuf_iterator<char>());
  EXPECT_NE(variables, "");
  EXPECT_EQ(variables.find(FileTicketKeyVariable), std::string::npos);
}

TEST(ImportsOpenFile, AFileIsImportedOnceIntoACollectionNamedAfterIt) {
  Person owner = person("imp-open");
  TempDir dir;
  const std::string path = (dir.path() / "Club games.pgn").string();
  std::ofstream(path) << Fixture;
  const Json opened = ok(call("POST", "/open-file", owner.token, handed_over(path)));
  EXPECT_EQ(opened["status"], "imported");
  // The collection is named after the file, without its extension.
  EXPECT_EQ(opened["collectionName"], "Club games");
  EXPECT_EQ(counts(finished(owner, opened["importLogId"])), (Counts{"ok", 5, 3, 1, 1}));
  const Json collection = ok(call("GET", "/collections/" + opened["collectionId"].get<std::string>(), owner.token));
  // The person who opened the file administers the collection made for it.
  EXPECT_EQ(collection["role"], "admin");

  // Opening the same file again imports nothing and points to the collection made before.
  EXPECT_EQ(ok(call("POST", "/open-file", owner.token, handed_over(path))),
            (Json{{"status", "already"}, {"collectionId", opened["collectionId"]}, {"collectionName", "Club games"}}));
  // Changed bytes make it another file, handed over anew.
  std::ofstream(path, std::ios::app) << OneMoreGame;
  EXPECT_EQ(ok(call("POST", "/open-file", owner.token, handed_over(path)))["status"], "imported");
}

}  // namespace
}  // namespace qm::test
