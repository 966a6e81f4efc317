// Training records, results, today's summary and the next game due, against the real server and database.
#include <gtest/gtest.h>

#include <barrier>
#include <thread>

#include "api_checks.hpp"
#include "http_client.hpp"
#include "server_process.hpp"
#include "training/zone.hpp"

namespace qm::test {
namespace {

// One server for all tests in this file, built on first use with default options: a fresh cluster
// folder and any free port. Its destructor runs at program exit. The tests stay apart by
// registering users under different names.
ServerProcess& server() {
  static ServerProcess s;
  return s;
}

// Without a zone the request goes through api_call. With one, the request is built by hand so
// X-Time-Zone can go beside the bearer token; "/api" is prefixed to the path, and a null body is
// sent as empty text.
HttpResponse call(const std::string& method, const std::string& path, const std::string& token, const Json& body = nullptr,
                  const std::string& zone = "") {
  if (zone.empty()) return api_call(server(), method, path, token, body);
  return HttpClient(server().port())
      .request(method, "/api" + path, body.is_null() ? "" : body.dump(), {{"Authorization", "Bearer " + token}, {"X-Time-Zone", zone}});
}

// The collection comes back from a 201 reply. Training is switched on by a second PATCH unless
// `training` is false, so a collection made with false is not trained.
std::string collection(const Person& p, const std::string& name, const Json& uses, bool training = true) {
  std::string id = ok(call("POST", "/collections", p.token, {{"name", name}, {"uses", uses}}), 201)["id"];
  if (training) ok(call("PATCH", "/collections/" + id, p.token, {{"isTrainingEnabled", true}}));
  return id;
}

// Adds a game that has only a White name and returns its id from the 201 reply.
std::string game(const Person& p, const std::string& col, const std::string& white = "Repertoire") {
  return ok(call("POST", "/collections/" + col + "/games", p.token, {{"white", white}}), 201)["id"];
}

// Posts one attempt and returns the training record the server answers with.
Json attempt(const Person& p, const std::string& game_id, Json body) {
  return ok(call("POST", "/training/games/" + game_id + "/attempt", p.token, body));
}

// Asks the database, not this machine, for now plus `days` days as UTC text with milliseconds. The
// result then has the same form and clock as the timestamps the server returns, so the tests can
// compare strings or their first 10 characters (the date).
std::string iso_days_from_now(int days) {
  return sql_on(server(), "SELECT to_char((now() + $1::int * interval '1 day') AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')",
                {std::to_string(days)})
      .text(0, 0);
}

TEST(Training, AnAttemptIsScheduledOnceWhateverTheRetriesAndOnlyForReaders) {
  Person me = register_person(server(), "train-me"), reader = register_person(server(), "train-reader"),
         stranger = register_person(server(), "train-stranger");
  const std::string rep = collection(me, "White repertoire", {"repertoire_white"});
  ok(call("POST", "/collections/" + rep + "/access", me.token, {{"username", reader.username}, {"role", "reader"}}));
  const std::string g = game(me, rep);

  // A stranger gets 404 both when reading the record and when posting an attempt, while the reader
  // shared onto the collection gets a fresh record.
  expect_error(call("GET", "/training/games/" + g, stranger.token), 404);
  expect_error(call("POST", "/training/games/" + g + "/attempt", stranger.token, {{"success", true}}), 404);
  Json fresh = ok(call("GET", "/training/games/" + g, reader.token));
  EXPECT_EQ(fresh["state"], "new");
  EXPECT_EQ(fresh["attempts"], 0);

  // The resultId is what lets a resend be recognised. Sending the same body again returns the same
  // record, and the attempt count stays at 1.
  const Json answer = {{"success", true}, {"correctMoves", 3}, {"wrongMoves", 1}, {"resultId", "0b6f5a62-51d4-4c4e-9d1e-2f0a8f1b7c11"}};
  Json first = attempt(reader, g, answer);
  EXPECT_EQ(first["attempts"], 1);
  EXPECT_EQ(first["state"], "learning");
  // The same answer resent (a lost reply, a replayed queue) is answered as before and counts nothing.
  EXPECT_EQ(attempt(reader, g, answer), first);
  EXPECT_EQ(ok(call("GET", "/training/games/" + g, reader.token)), first);
  EXPECT_EQ(ok(call("GET", "/training/today", reader.token))["count"], 1);

  // Each of these is refused with 400 bad_request: success is missing, wrongMoves is above 100000,
  // resultId is not shaped like the UUID above, or `at` cannot be read as a time. The check after
  // the loop proves none of them was counted.
  for (const Json& bad : {Json{{"correctMoves", 1}}, Json{{"success", true}, {"wrongMoves", 100001}},
                          Json{{"success", true}, {"resultId", "retry-1"}}, Json{{"success", true}, {"at", "yesterday"}}})
    expect_error(call("POST", "/training/games/" + g + "/attempt", reader.token, bad), 400, "bad_request");
  EXPECT_EQ(ok(call("GET", "/training/games/" + g, reader.token))["attempts"], 1);

  // A saved drill lives until the next finished attempt; states are objects or null.
  EXPECT_EQ(ok(call("PUT", "/training/games/" + g + "/session", reader.token, {{"state", {{"total", 4}}}}))["sessionState"], (Json{{"total", 4}}));
  // Session states must be an object or null, so an array is refused.
  expect_error(call("PUT", "/training/games/" + g + "/learn-session", reader.token, {{"state", {1, 2}}}), 400);
  // This failed attempt is the second one counted. It clears the drill saved just above, which is
  // why the exclusion reply below shows 2 attempts.
  EXPECT_TRUE(attempt(reader, g, {{"success", false}})["sessionState"].is_null());

  Json excluded = ok(call("PATCH", "/training/games/" + g, reader.token, {{"excluded", true}}));
  EXPECT_EQ(excluded["excluded"], true);
  EXPECT_EQ(excluded["attempts"], 2);
  // The collection map is keyed by game id and holds only the caller's records.
  Json map = ok(call("GET", "/training/collections/" + rep, reader.token));
  EXPECT_EQ(map[g]["excluded"], true);
  EXPECT_TRUE(ok(call("GET", "/training/collections/" + rep, me.token)).empty());  // records are each user's own
}

TEST(Training, AQueuedAnswerCountsWhenGivenOnlyWithinAWeek) {
  Person me = register_person(server(), "train-queue");
  const std::string rep = collection(me, "Black repertoire", {"repertoire_black"});
  const std::string recent = game(me, rep), stale = game(me, rep), ahead = game(me, rep);

  // A time two days back is inside the week, so it is kept as lastAttemptAt. After this first
  // success the game is due one day later at the same time of day: the date from one day back is
  // joined to the time part of two_days_ago, starting at "T".
  const std::string two_days_ago = iso_days_from_now(-2);
  Json r = attempt(me, recent, {{"success", true}, {"at", two_days_ago}});
  EXPECT_EQ(r["lastAttemptAt"], two_days_ago);
  EXPECT_EQ(r["dueDate"], iso_days_from_now(-1).substr(0, 10) + two_days_ago.substr(10));

  // Outside the window, in the future or before the last attempt: the server's clock.
  const std::string now_prefix = iso_days_from_now(0).substr(0, 10);
  // Eight days back is outside the week, so the server's current date is stored instead.
  EXPECT_EQ(attempt(me, stale, {{"success", true}, {"at", iso_days_from_now(-8)}})["lastAttemptAt"].get<std::string>().substr(0, 10), now_prefix);
  EXPECT_EQ(attempt(me, ahead, {{"success", true}, {"at", iso_days_from_now(1)}})["lastAttemptAt"].get<std::string>().substr(0, 10), now_prefix);
  // `recent` already holds an attempt two days back, so a time three days back comes before it and
  // is not taken as given.
  EXPECT_NE(attempt(me, recent, {{"success", true}, {"at", iso_days_from_now(-3)}})["lastAttemptAt"], iso_days_from_now(-3));
}

// Each round uses a new game, so both threads make that game's first attempt. Four rounds give the
// overlap more than one chance to happen.
TEST(Training, TwoFirstAttemptsAtOnceBothCount) {
  Person me = register_person(server(), "train-race");
  const std::string rep = collection(me, "Race repertoire", {"repertoire_white"});
  for (int round = 0; round < 4; ++round) {
    const std::string g = game(me, rep);
    // The barrier releases both threads together, so their first attempts reach the server at
    // about the same moment. Neither may be lost: afterwards attempts is 2, consecutiveSuccesses
    // is 2 and totalCorrectMoves is 1 + 1.
    std::barrier start(2);
    auto device = [&] {
      start.arrive_and_wait();
      attempt(me, g, {{"success", true}, {"correctMoves", 1}});
    };
    std::thread a(device), b(device);
    a.join();
    b.join();
    Json record = ok(call("GET", "/training/games/" + g, me.token));
    EXPECT_EQ(record["attempts"], 2);
    EXPECT_EQ(record["consecutiveSuccesses"], 2);
    EXPECT_EQ(record["totalCorrectMoves"], 2);
  }
}

TEST(Training, TodayCountsLinesAttemptsAndOwnGamesOnTheUsersDay) {
  Person me = register_person(server(), "train-today");
  const std::string zone = "Pacific/Kiritimati";  // UTC+14: its day is another than UTC's most of the time
  const std::string rep = collection(me, "Today repertoire", {"repertoire_white"});
  const std::string tactics = collection(me, "Puzzles", {"tactics"});
  const std::string mine = collection(me, "My games", {"my_games"}, false);
  const std::string line_game = game(me, rep), puzzle = game(me, tactics);

  // The category goals, 3 for repertoire and 1 for tactics, add up to the daily goal of 4 checked
  // below. The external goal with an empty id must get an id from the server, and the theme must
  // survive the same PATCH.
  ok(call("PATCH", "/auth/preferences", me.token,
          {{"theme", "dark"},
           {"trainingGoals", {{"byCategory", {{"repertoire", 3}, {"tactics", 1}}},
                              {"external", {{{"id", ""}, {"name", "Reading"}, {"period", "weekly"}}, {{"id", "club"}, {"name", "Club night"}}}}}}}));
  // Two line results, one success and one failure, sent in the Kiritimati zone. They count 2 under
  // repertoire.
  for (int i = 0; i < 2; ++i) ok(call("POST", "/training/games/" + line_game + "/line", me.token, {{"success", i == 0}}, zone));
  // The drill's own attempt is counted by its lines, sent one by one; its failed leaves are kept.
  ok(call("POST", "/training/games/" + line_game + "/attempt", me.token,
          {{"success", false}, {"lineBased", true}, {"failedLeafIds", {"4", "9"}}}, zone));
  // The stored leaves come back as PostgreSQL array text.
  EXPECT_EQ(sql_on(server(), "SELECT failed_leaf_ids::text FROM training_results WHERE game_id = $1 AND kind = 'attempt'", {line_game}).text(0, 0),
            "{4,9}");
  ok(call("POST", "/training/games/" + puzzle + "/attempt", me.token, {{"success", true}}, zone));
  // A game added to the user's own games and then edited twice counts once, under analysis, as the
  // totals below show.
  const std::string own = ok(call("POST", "/collections/" + mine + "/games", me.token, {{"white", "Me"}}, zone), 201)["id"];
  ok(call("PATCH", "/games/" + own, me.token, {{"event", "Club"}}, zone));
  ok(call("PATCH", "/games/" + own, me.token, {{"round", "2"}}, zone));

  Json today = ok(call("GET", "/training/today", me.token, nullptr, "Mars/Olympus_Mons"));  // unknown: the stored zone
  // The four are the 2 lines, 1 puzzle and 1 own game. Successes are the line success and the
  // puzzle (2); the failure is the failed line (1).
  EXPECT_EQ(today["count"], 4);
  EXPECT_EQ(today["goal"], 4);
  EXPECT_EQ(today["successes"], 2);
  EXPECT_EQ(today["failures"], 1);
  EXPECT_EQ(today["byCategory"]["repertoire"], (Json{{"count", 2}, {"goal", 3}}));
  EXPECT_EQ(today["byCategory"]["tactics"], (Json{{"count", 1}, {"goal", 1}}));
  EXPECT_EQ(today["byCategory"]["analysis"], (Json{{"count", 1}, {"goal", 0}}));
  // The effective count is 3 against 4. This fits each category counting only up to its own goal:
  // min(2,3) + min(1,1) + min(1,0) = 3.
  EXPECT_EQ(today["effective"], (Json{{"count", 3}, {"goal", 4}}));
  // The day is taken from PostgreSQL in the user's zone. Since all the activity is today, the week
  // keys hold only that day.
  const std::string local_day = sql_on(server(), "SELECT (now() AT TIME ZONE $1)::date::text", {zone}).text(0, 0);
  EXPECT_EQ(today["weekDayKeys"], (Json{local_day}));
  EXPECT_EQ(ok(call("GET", "/training/today?tasks=exclude", me.token))["count"], 4);
  // Only known values of `tasks` are accepted.
  expect_error(call("GET", "/training/today?tasks=some", me.token), 400);
  EXPECT_EQ(ok(call("GET", "/training/activity", me.token))["days"], (Json{{{"date", local_day}, {"count", 4}}}));
  // A date that does not exist, February 30, makes the whole range invalid.
  expect_error(call("GET", "/training/activity?from=2020-01-01&to=2026-02-30", me.token), 400);

  // A made-up external id stays the same on every read; ticking it lasts its period.
  Json goals = ok(call("GET", "/auth/preferences", me.token))["trainingGoals"];
  // Reading twice gives the same goals, so the id made up for the external goal does not change
  // between reads.
  EXPECT_EQ(ok(call("GET", "/auth/preferences", me.token))["trainingGoals"], goals);
  EXPECT_EQ(ok(call("GET", "/auth/preferences", me.token))["theme"], "dark");
  const std::string reading = goals["external"][0]["id"];
  // This goal was sent with an empty id, so a non-empty one here was made by the server.
  EXPECT_FALSE(reading.empty());
  ok(call("POST", "/training/external/" + reading, me.token, {{"done", true}}));
  expect_error(call("POST", "/training/external/nothing-like-it", me.token, {{"done", true}}), 404);
  // External goals appear in the order of the preferences: the one just ticked is done, and club
  // is not.
  EXPECT_EQ(ok(call("GET", "/training/today", me.token))["external"], (Json{{{"id", reading}, {"done", true}}, {{"id", "club"}, {"done", false}}}));

  Json log = ok(call("GET", "/training/goals/log?limit=5", me.token))["entries"];
  // The single preferences PATCH wrote exactly one log entry, made by this user.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["after"], goals);
  EXPECT_EQ(log[0]["before"]["daily"], 0);
  EXPECT_EQ(log[0]["changedById"], me.id);
}

TEST(Training, OverviewAndNextDueLeaveOutTheLibraryHistoryExcludedAndDeleted) {
  Person me = register_person(server(), "train-due");
  const std::string a = collection(me, "A repertoire", {"repertoire_white"});
  const std::string b = collection(me, "B tactics", {"tactics"});
  const std::string library = collection(me, "In the library", {"repertoire_black"});
  const std::string history = collection(me, "Old models", {"model"});
  const std::string off = collection(me, "Not switched on", {"strategy"}, false);
  // Each left-out collection gets one game: the library one (made inactive next), the history one
  // (dated by SQL below), and the one without training. None of these games may show up as due or
  // in the overview.
  for (const std::string& col : {library, history, off}) game(me, col);
  ok(call("PATCH", "/collections/" + library + "/active", me.token, {{"active", false}}));
  sql_on(server(), "UPDATE collections SET history_year = 2025 WHERE id = $1", {history});

  const std::string trained = game(me, a), excluded = game(me, a), deleted = game(me, a), untrained = game(me, a);
  attempt(me, trained, {{"success", true}});
  attempt(me, excluded, {{"success", false}});
  ok(call("PATCH", "/training/games/" + excluded, me.token, {{"excluded", true}}));
  attempt(me, deleted, {{"success", false}});
  ok(call("DELETE", "/games/" + deleted, me.token), 204);
  // The excluded and deleted games are made five days overdue. If they were not filtered out, they
  // would be picked before anything else.
  sql_on(server(), "UPDATE training_records SET due_at = now() - interval '5 days' WHERE game_id IN ($1, $2)", {excluded, deleted});

  Json next = ok(call("GET", "/training/next-due", me.token));
  // The successful game is not yet due. The untrained game is picked even though it has no
  // attempt, and it comes ahead of the overdue excluded and deleted games.
  EXPECT_EQ(next, (Json{{"gameId", untrained}, {"databaseId", a}, {"category", "repertoire"}}));

  const std::string puzzle = game(me, b);
  attempt(me, puzzle, {{"success", false}});
  // Two days overdue, the puzzle now comes before the untrained repertoire game when no category
  // is given.
  sql_on(server(), "UPDATE training_records SET due_at = now() - interval '2 days' WHERE game_id = $1", {puzzle});
  EXPECT_EQ(ok(call("GET", "/training/next-due", me.token)), (Json{{"gameId", puzzle}, {"databaseId", b}, {"category", "tactics"}}));
  EXPECT_EQ(ok(call("GET", "/training/next-due?cat=repertoire", me.token))["gameId"], untrained);
  // Models and strategy have only history or untrained collections, so there is nothing due and
  // gameId is null.
  EXPECT_TRUE(ok(call("GET", "/training/next-due?cat=models", me.token))["gameId"].is_null());
  EXPECT_TRUE(ok(call("GET", "/training/next-due?cat=strategy", me.token))["gameId"].is_null());
  // A category name the server does not know is refused with 400.
  expect_error(call("GET", "/training/next-due?cat=openings", me.token), 400);

  Json rows = ok(call("GET", "/training/overview", me.token))["collections"];
  // Only the two trained, active, non-history collections appear.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["id"], a);
  // The 3 games are the trained, excluded and untrained ones; the deleted game is gone. The 2
  // attempts are those of the trained and excluded games.
  EXPECT_EQ(rows[0]["gameCount"], 3);
  EXPECT_EQ(rows[0]["excludedCount"], 1);
  EXPECT_EQ(rows[0]["learningCount"], 1);
  EXPECT_EQ(rows[0]["dueCount"], 0);
  EXPECT_EQ(rows[0]["totalAttempts"], 2);
  EXPECT_EQ(rows[0]["isRepertoireWhite"], true);
  EXPECT_EQ(rows[1]["id"], b);
  EXPECT_EQ(rows[1]["dueCount"], 1);
  EXPECT_EQ(rows[1]["category"], "tactics");

  // Once the due game is trained, the longest-due is next again, never the excluded or deleted one.
  attempt(me, puzzle, {{"success", true}});
  attempt(me, untrained, {{"success", true}});
  // Both due games were just trained, so the successful game from the start is next.
  EXPECT_EQ(ok(call("GET", "/training/next-due", me.token))["gameId"], trained);
}

TEST(Training, ARepertoireShowsHowManyModelGamesItsLinkHolds) {
  Person me = register_person(server(), "train-model");
  const std::string rep = collection(me, "Rep with models", {"repertoire_white"}, false);
  const std::string models = collection(me, "Model games", {"model"}, false);
  game(me, models);
  game(me, models);
  ok(call("PATCH", "/collections/" + rep, me.token, {{"modelDatabaseId", models}}));
  // The repertoire counts the games of the model collection it links to, while the model
  // collection has no count of its own.
  EXPECT_EQ(ok(call("GET", "/collections/" + rep, me.token))["modelGameCount"], 2);
  EXPECT_TRUE(ok(call("GET", "/collections/" + models, me.token))["modelGameCount"].is_null());
}

// Days end at local midnight by PostgreSQL's zone rules: 23 or 25 hours on clock-change days.
TEST(TrainingDays, DayKeysFollowTheUsersZoneAcrossClockChangesAndWeeks) {
  // A direct connection to the server's cluster, so the day functions run without going through
  // HTTP.
  db::Connection c(local_conninfo(server().data_dir()));
  struct Case {
    const char* instant;
    const char* zone;
    const char* day;
    const char* monday;
  } cases[] = {
      {"2026-03-28T22:59:59.999Z", "Europe/Madrid", "2026-03-28", "2026-03-23"},
      {"2026-03-28T23:00:00.000Z", "Europe/Madrid", "2026-03-29", "2026-03-23"},  // the 23-hour Sunday begins
      {"2026-03-29T21:59:59.999Z", "Europe/Madrid", "2026-03-29", "2026-03-23"},
      {"2026-03-29T22:00:00.000Z", "Europe/Madrid", "2026-03-30", "2026-03-30"},  // Monday: a new week
      {"2026-10-24T21:59:59.999Z", "Europe/Madrid", "2026-10-24", "2026-10-19"},
      {"2026-10-24T22:00:00.000Z", "Europe/Madrid", "2026-10-25", "2026-10-19"},  // the 25-hour Sunday begins
      {"2026-10-25T22:59:59.999Z", "Europe/Madrid", "2026-10-25", "2026-10-19"},
      {"2026-10-25T23:00:00.000Z", "Europe/Madrid", "2026-10-26", "2026-10-26"},
      {"2026-03-29T18:29:59.999Z", "Asia/Kolkata", "2026-03-29", "2026-03-23"},
      {"2026-03-29T18:30:00.000Z", "Asia/Kolkata", "2026-03-30", "2026-03-30"},
      {"2026-03-29T23:59:59.999Z", "UTC", "2026-03-29", "2026-03-23"},
  };
  for (const auto& k : cases) {
    // PostgreSQL turns each instant into epoch milliseconds, the input that days_at takes.
    const auto ms = sql_on(server(), "SELECT (extract(epoch FROM $1::timestamptz) * 1000)::bigint", {k.instant}).int64(0, 0);
    const auto days = training::days_at(c, ms, k.zone);
    EXPECT_EQ(days.day, k.day) << k.instant << " " << k.zone;
    EXPECT_EQ(days.monday, k.monday) << k.instant << " " << k.zone;
  }
  EXPECT_TRUE(training::known_zone(c, "Europe/Madrid"));
  // A zone that PostgreSQL does not know is reported as unknown.
  EXPECT_FALSE(training::known_zone(c, "Mars/Olympus_Mons"));
}

}  // namespace
}  // namespace qm::test
