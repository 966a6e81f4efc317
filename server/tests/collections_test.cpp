// Collections and their games against the real server and database: roles, uses and
// per-user switches, tags, the game list, bulk operations and single-game edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "db/pg.hpp"
#include "game/encoding.hpp"
#include "api_checks.hpp"
#include "http_client.hpp"
#include "server_process.hpp"

namespace qm::test {
namespace {

ServerProcess& server() {
  static ServerProcess s;
  return s;
}

HttpResponse call(const std::string& method, const std::string& path, const std::string& token, const Json& body = nullptr) {
  return api_call(server(), method, path, token, body);
}

db::Result sql(const std::string& query, const std::vector<db::Param>& params = {}) { return sql_on(server(), query, params); }

Person person(const std::string& name) { return register_person(server(), name); }

std::string create_collection(const Person& p, const std::string& name, const Json& uses = Json::array()) {
  return ok(call("POST", "/collections", p.token, {{"name", name}, {"uses", uses}}), 201)["id"];
}

std::string create_game(const Person& p, const std::string& collection, const Json& header = Json::object()) {
  Json body = {{"white", "?"}, {"black", "?"}, {"result", "*"}};
  body.update(header);
  return ok(call("POST", "/collections/" + collection + "/games", p.token, body), 201)["id"];
}

void share(const Person& owner, const std::string& collection, const Person& with, const std::string& role) {
  ok(call("POST", "/collections/" + collection + "/access", owner.token, {{"username", with.username}, {"role", role}}));
}

std::string query_escape(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_') out += static_cast<char>(c);
    else out += {'%', hex[c >> 4], hex[c & 15]};
  }
  return out;
}

Json list(const Person& p, const std::string& collection, const std::map<std::string, std::string>& query = {}) {
  std::string q;
  for (const auto& [k, v] : query) q += (q.empty() ? "?" : "&") + k + "=" + query_escape(v);
  return ok(call("GET", "/collections/" + collection + "/games" + q, p.token));
}

Json record(const Person& p, const std::string& collection) { return ok(call("GET", "/collections/" + collection, p.token)); }

TEST(CollectionAccess, EachRoleMayDoWhatItAllowsAndStrangersSeeNothing) {
  Person owner = person("acc-owner"), admin = person("acc-admin"), editor = person("acc-editor"), reader = person("acc-reader"),
         stranger = person("acc-stranger");
  std::string col = create_collection(owner, "Shared games");
  std::string game = create_game(owner, col);
  share(owner, col, admin, "admin");
  share(owner, col, editor, "editor");
  share(owner, col, reader, "reader");

  struct Call {
    const char* method;
    std::string path;
    Json body;
    int least;  // 0 reader, 1 editor, 2 admin
  } calls[] = {
      {"GET", "/collections/" + col, nullptr, 0},
      {"GET", "/collections/" + col + "/games", nullptr, 0},
      // The star, the zone and one's own uses belong to each user, whatever the role.
      {"PATCH", "/collections/" + col + "/active", {{"active", true}}, 0},
      {"PATCH", "/collections/" + col + "/my-uses", {{"uses", Json::array()}}, 0},
      {"PATCH", "/collections/" + col, {{"isStarred", true}}, 0},
      {"PATCH", "/games/" + game, {{"event", "Club"}}, 1},
      {"POST", "/collections/" + col + "/bulk-update", {{"gameIds", {game}}, {"data", {{"round", "1"}}}}, 1},
      {"PATCH", "/collections/" + col, {{"description", "Ours"}}, 2},
      {"PATCH", "/collections/" + col + "/sort", {{"sortBy", "white"}}, 2},
      {"GET", "/collections/" + col + "/access", nullptr, 2},
  };
  const Person* people[] = {&reader, &editor, &admin};
  for (const auto& c : calls) {
    for (int level = 0; level < 3; ++level) {
      HttpResponse r = call(c.method, c.path, people[level]->token, c.body);
      EXPECT_EQ(r.status, level >= c.least ? 200 : 403) << c.method << " " << c.path << " as " << people[level]->username << ": " << r.body;
    }
    expect_error(call(c.method, c.path, stranger.token, c.body), 404, "not_found");
  }
  expect_error(call("POST", "/collections/" + col + "/games", reader.token, Json::object()), 403);
  expect_error(call("DELETE", "/games/" + game, stranger.token), 404);
  EXPECT_EQ(record(reader, col)["role"], "reader");

  Json entries = ok(call("GET", "/collections/" + col + "/access", admin.token));
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0]["userId"], owner.id);
  EXPECT_EQ(entries[0]["isOwner"], true);
  EXPECT_EQ(entries[0]["role"], "admin");
  for (size_t i = 1; i < entries.size(); ++i) EXPECT_EQ(entries[i]["isOwner"], false);

  expect_error(call("POST", "/collections/" + col + "/access", owner.token, {{"username", "nobody-here"}}), 404, "user_not_found");
  expect_error(call("POST", "/collections/" + col + "/access", owner.token, {{"username", reader.username}, {"role", "owner"}}), 400, "invalid_role");
  expect_error(call("POST", "/collections/" + col + "/access", admin.token, {{"username", owner.username}, {"role", "reader"}}), 400, "owner_role");
  expect_error(call("DELETE", "/collections/" + col + "/access/" + owner.id, admin.token), 400, "owner_role");

  // Only an admin grants, changes or revokes access; a reader's or an editor's try changes nothing.
  for (const Person* p : {&reader, &editor}) {
    expect_error(call("POST", "/collections/" + col + "/access", p->token, {{"username", stranger.username}, {"role", "reader"}}), 403);
    expect_error(call("POST", "/collections/" + col + "/access", p->token, {{"username", p->username}, {"role", "admin"}}), 403);
    expect_error(call("DELETE", "/collections/" + col + "/access/" + admin.id, p->token), 403);
  }
  EXPECT_EQ(ok(call("GET", "/collections/" + col + "/access", admin.token)), entries);

  // Granting again changes the role; revoking makes the collection vanish for that person.
  share(owner, col, reader, "editor");
  EXPECT_EQ(record(reader, col)["role"], "editor");
  ok(call("DELETE", "/collections/" + col + "/access/" + reader.id, owner.token), 204);
  expect_error(call("GET", "/collections/" + col, reader.token), 404);
  EXPECT_TRUE(ok(call("GET", "/collections", reader.token)).empty());

  expect_error(call("DELETE", "/collections/" + col, editor.token), 403);
  ok(call("DELETE", "/collections/" + col, admin.token), 204);
  expect_error(call("GET", "/collections/" + col, owner.token), 404);
  EXPECT_EQ(sql("SELECT count(*) FROM games WHERE id = $1", {game}).int64(0, 0), 0);
}

TEST(CollectionRecords, UsesGiveTheKindAndEachUserKeepsTheirOwnSwitches) {
  Person owner = person("rec-owner"), editor = person("rec-editor"), sysadmin = person("rec-sysadmin");
  sql("UPDATE users SET is_system_admin = true WHERE id = $1", {sysadmin.id});

  Json rep = ok(call("POST", "/collections", owner.token,
                     {{"name", " Najdorf "}, {"shortName", "Naj"}, {"description", "Main lines"}, {"uses", {"tactics", "repertoire_white"}}}),
                201);
  std::string id = rep["id"];
  EXPECT_EQ(rep["name"], "Najdorf");
  EXPECT_EQ(rep["uses"], Json({"repertoire_white", "tactics"}));
  EXPECT_EQ(rep["isRepertoireWhite"], true);
  EXPECT_EQ(rep["isReference"], false);
  EXPECT_EQ(rep["category"], "tactics");
  EXPECT_EQ(rep["role"], "admin");
  EXPECT_EQ(rep["gameCount"], 0);
  EXPECT_EQ(rep["isActive"], true);
  EXPECT_EQ(rep["isStarred"], false);
  EXPECT_TRUE(rep["tags"].empty());
  share(owner, id, editor, "editor");

  // Only system administrators decide "reference".
  expect_error(call("POST", "/collections", owner.token, {{"name", "Ref"}, {"uses", {"reference"}}}), 403, "reference_sysadmin_only");
  expect_error(call("PATCH", "/collections/" + id, owner.token, {{"uses", {"reference"}}}), 403, "reference_sysadmin_only");
  expect_error(call("PATCH", "/collections/" + id + "/my-uses", editor.token, {{"uses", {"reference"}}}), 403, "reference_sysadmin_only");

  // A system administrator lists every collection, with a role only where they have one.
  expect_error(call("GET", "/collections/admin", owner.token), 403, "forbidden");
  const Json every = ok(call("GET", "/collections/admin", sysadmin.token));
  const auto najdorf = std::find_if(every.begin(), every.end(), [&](const Json& c) { return c["id"] == id; });
  ASSERT_NE(najdorf, every.end());
  EXPECT_EQ((*najdorf)["ownerUsername"], owner.username);
  EXPECT_TRUE((*najdorf)["role"].is_null());
  Json ref = ok(call("POST", "/collections", sysadmin.token, {{"name", "Ref"}, {"uses", {"reference"}}}), 201);
  EXPECT_EQ(ref["isReference"], true);
  EXPECT_EQ(ok(call("PATCH", "/collections/" + ref["id"].get<std::string>(), sysadmin.token, {{"uses", Json::array()}}))["isReference"], false);

  struct Bad {
    Json body;
    const char* code;
  } bad[] = {
      {{{"name", "  "}}, "missing_name"},
      {{{"shortName", "x"}}, "missing_name"},
      {{{"name", "X"}, {"uses", {"chess"}}}, "unknown_use"},
      {{{"name", "X"}, {"uses", "model"}}, "bad_request"},
      {{{"name", std::string(201, 'x')}}, "bad_request"},
  };
  for (const auto& b : bad) expect_error(call("POST", "/collections", owner.token, b.body), 400, b.code);

  // The editor's own uses, zone and star change nothing for the owner.
  ok(call("PATCH", "/collections/" + id + "/my-uses", editor.token, {{"uses", {"my_games"}}}));
  ok(call("PATCH", "/collections/" + id + "/active", editor.token, {{"active", false}}));
  ok(call("PATCH", "/collections/" + id, editor.token, {{"isStarred", true}}));
  Json mine = record(editor, id), theirs = record(owner, id);
  EXPECT_EQ(mine["isMyGames"], true);
  EXPECT_EQ(mine["isRepertoireWhite"], false);
  EXPECT_TRUE(mine["category"].is_null());
  EXPECT_EQ(mine["uses"], rep["uses"]);
  EXPECT_EQ(mine["isActive"], false);
  EXPECT_EQ(mine["isStarred"], true);
  EXPECT_EQ(theirs["isRepertoireWhite"], true);
  EXPECT_EQ(theirs["isActive"], true);
  EXPECT_EQ(theirs["isStarred"], false);
  // Training needs a trainable kind, judged by the user's own uses.
  expect_error(call("PATCH", "/collections/" + id, editor.token, {{"isTrainingEnabled", true}}), 400, "training_not_available");
  EXPECT_EQ(ok(call("PATCH", "/collections/" + id, owner.token, {{"isTrainingEnabled", true}}))["isTrainingEnabled"], true);
  ok(call("PATCH", "/collections/" + id + "/my-uses", editor.token, {{"uses", Json::array()}}));
  EXPECT_EQ(record(editor, id)["isRepertoireWhite"], true);

  // Starred collections come first in the list.
  create_collection(editor, "Aaa first by name");
  Json all = ok(call("GET", "/collections", editor.token));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]["id"], id);

  std::string model = create_collection(owner, "Najdorf models", {"model"});
  Json linked = ok(call("PATCH", "/collections/" + id, owner.token, {{"modelDatabaseId", model}, {"allowExternalDuplicates", true}}));
  EXPECT_EQ(linked["modelDatabaseId"], model);
  EXPECT_EQ(linked["modelName"], "Najdorf models");
  EXPECT_EQ(linked["allowExternalDuplicates"], true);
  expect_error(call("PATCH", "/collections/" + id, owner.token, {{"modelDatabaseId", id}}), 400, "invalid_model");
  // Only a model-games collection, and one no other collection links already.
  std::string plain = create_collection(owner, "Plain");
  std::string other_repertoire = create_collection(owner, "Other repertoire", {"repertoire_black"});
  expect_error(call("PATCH", "/collections/" + other_repertoire, owner.token, {{"modelDatabaseId", plain}}), 400, "invalid_model");
  expect_error(call("PATCH", "/collections/" + other_repertoire, owner.token, {{"modelDatabaseId", model}}), 400, "invalid_model");
  EXPECT_EQ(ok(call("PATCH", "/collections/" + id, owner.token, {{"modelDatabaseId", model}}))["modelDatabaseId"], model);
  EXPECT_TRUE(ok(call("PATCH", "/collections/" + id, owner.token, {{"modelDatabaseId", ""}}))["modelDatabaseId"].is_null());
  EXPECT_EQ(ok(call("PATCH", "/collections/" + other_repertoire, owner.token, {{"modelDatabaseId", model}}))["modelDatabaseId"], model);

  EXPECT_EQ(ok(call("GET", "/tolvek/collection", owner.token)), Json({{"available", false}, {"gameCount", 0}}));
}

TEST(CollectionTags, NamesAreUniquePerUserAndOnlyTheirOwnerSeesThem) {
  Person owner = person("tag-owner"), editor = person("tag-editor");
  for (std::string path : {"/collection-tags", "/tags"}) {
    Json tag = ok(call("POST", path, owner.token, {{"name", "Openings"}, {"color", "#ef4444"}}), 201);
    EXPECT_EQ(tag["color"], "#ef4444");
    expect_error(call("POST", path, owner.token, {{"name", "OPENINGS"}}), 409, "name_exists");
    ok(call("POST", path, editor.token, {{"name", "openings"}}), 201);
    std::string other = ok(call("POST", path, owner.token, {{"name", "Endings"}}), 201)["id"];
    EXPECT_EQ(ok(call("GET", path, owner.token))[0]["color"], "#3b82f6");  // "Endings" sorts first
    expect_error(call("PATCH", path + "/" + other, owner.token, {{"name", "openings"}}), 409, "name_exists");
    expect_error(call("PATCH", path + "/" + other, editor.token, {{"name", "Mine"}}), 404);
    expect_error(call("POST", path, owner.token, {{"name", std::string(61, 'x')}}), 400, "invalid_name");
    expect_error(call("POST", path, owner.token, {{"name", "Red"}, {"color", "red"}}), 400, "invalid_color");
    ok(call("DELETE", path + "/" + other, owner.token), 204);
    EXPECT_EQ(ok(call("GET", path, owner.token)).size(), 1u);
  }

  std::string col = create_collection(owner, "Tagged");
  share(owner, col, editor, "editor");
  std::string tag = ok(call("GET", "/collection-tags", owner.token))[0]["id"];
  std::string editors_tag = ok(call("GET", "/collection-tags", editor.token))[0]["id"];
  ok(call("PUT", "/collections/" + col + "/tags", owner.token, {{"tagIds", {tag}}}));
  ok(call("PUT", "/collections/" + col + "/tags", editor.token, {{"tagIds", {editors_tag}}}));
  expect_error(call("PUT", "/collections/" + col + "/tags", editor.token, {{"tagIds", {tag}}}), 400, "unknown_tag");
  Json on_it = record(owner, col)["tags"];
  ASSERT_EQ(on_it.size(), 1u);
  EXPECT_EQ(on_it[0]["id"], tag);
  EXPECT_EQ(record(editor, col)["tags"][0]["id"], editors_tag);
  EXPECT_EQ(ok(call("GET", "/collection-tags", owner.token))[0]["usageCount"], 1);
  ok(call("PUT", "/collections/" + col + "/tags", owner.token, {{"tagIds", Json::array()}}));
  EXPECT_TRUE(record(owner, col)["tags"].empty());
  EXPECT_EQ(record(editor, col)["tags"].size(), 1u);
}

// A few hundred games written straight into the table, with what the list should make of them.
struct Row {
  std::string white, black, event, result, eco, date, type;
  std::optional<int> whiteElo, blackElo;
  int plies;
  bool deleted;
};

std::vector<Row> seed_games(const std::string& collection) {
  const char* players[] = {"Kasparov, Garry", "Dídac López", "Carlsen, Magnus", "Anand, Viswanathan", "Polgar, Judit", "Tal, Mikhail"};
  const char* events[] = {"Tata Steel", "Linares 100%", "Club blitz"};
  const char* results[] = {"1-0", "0-1", "1/2-1/2", "*"};
  std::vector<Row> rows;
  Json json = Json::array();
  for (int i = 0; i < 300; ++i) {
    Row r{players[i % 6], players[(i / 6 + 1 + i % 6) % 6], events[i % 3], results[i % 4], "B" + std::to_string(10 + i % 90),
          std::to_string(1990 + i % 30) + "." + (i % 7 ? "0" + std::to_string(1 + i % 9) : std::string("??")) + ".??",
          i % 5 ? "classical" : "blitz", i % 4 ? std::optional(2000 + i) : std::nullopt, i % 6 ? std::optional(2100 + i % 50) : std::nullopt,
          (i * 37) % 160, i % 10 == 3};
    rows.push_back(r);
    json.push_back({{"white", r.white}, {"black", r.black}, {"event", r.event}, {"result", r.result}, {"eco", r.eco}, {"game_date", r.date},
                    {"game_type", r.type}, {"white_elo", r.whiteElo ? Json(*r.whiteElo) : Json()}, {"black_elo", r.blackElo ? Json(*r.blackElo) : Json()},
                    {"ply_count", r.plies}, {"deleted", r.deleted}});
  }
  sql("INSERT INTO games (collection_id, white, black, event, result, eco, game_date, game_type, white_elo, black_elo, ply_count, tree, deleted_at) "
      "SELECT $1, white, black, event, result, eco, game_date, game_type, white_elo, black_elo, ply_count, '\\x00', "
      "CASE WHEN deleted THEN now() END FROM jsonb_to_recordset($2::jsonb) AS x(white text, black text, event text, result text, eco text, "
      "game_date text, game_type text, white_elo int, black_elo int, ply_count int, deleted boolean)",
      {collection, json.dump()});
  return rows;
}

class GameList : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    owner_ = new Person(person("list-owner"));
    collection_ = create_collection(*owner_, "Big");
    rows_ = seed_games(collection_);
  }
  static void TearDownTestSuite() { delete owner_; }

  static std::size_t count(const std::function<bool(const Row&)>& keep) {
    return std::count_if(rows_.begin(), rows_.end(), [&](const Row& r) { return keep(r); });
  }

  static Person* owner_;
  static std::string collection_;
  static std::vector<Row> rows_;
};
Person* GameList::owner_ = nullptr;
std::string GameList::collection_;
std::vector<Row> GameList::rows_;

TEST_F(GameList, PagesCountOnlyLiveGamesAndClampToTheLastPage) {
  std::size_t live = count([](const Row& r) { return !r.deleted; });
  EXPECT_EQ(record(*owner_, collection_)["gameCount"], live);
  Json first = list(*owner_, collection_);
  EXPECT_EQ(first["total"], live);
  EXPECT_EQ(first["limit"], 50);
  EXPECT_EQ(first["games"].size(), 50u);
  EXPECT_EQ(first["games"][0]["databaseId"], collection_);
  std::size_t pages = (live + 39) / 40;
  Json last = list(*owner_, collection_, {{"limit", "40"}, {"page", "999"}});
  EXPECT_EQ(last["page"], pages);
  EXPECT_EQ(last["pages"], pages);
  EXPECT_EQ(last["games"].size(), live - (pages - 1) * 40);

  // Pages do not overlap and together hold every live game once.
  std::set<std::string> seen;
  for (std::size_t p = 1; p <= pages; ++p) {
    Json page = list(*owner_, collection_, {{"limit", "40"}, {"page", std::to_string(p)}, {"sortBy", "white"}});
    for (const auto& g : page["games"]) seen.insert(g["id"].get<std::string>());
  }
  EXPECT_EQ(seen.size(), live);

  for (auto bad : std::vector<std::map<std::string, std::string>>{{{"limit", "0"}}, {{"page", "0"}}, {{"sortBy", "colour"}}, {{"showDeleted", "some"}}})
    expect_error(call("GET", "/collections/" + collection_ + "/games?" + bad.begin()->first + "=" + bad.begin()->second, owner_->token), 400);
}

TEST_F(GameList, FiltersAndSearchMatchTheGames) {
  auto folded_has = [](const Row& r, const std::string& a) {
    return (r.white + " " + r.black + " " + r.event + " " + r.eco).find(a) != std::string::npos;
  };
  struct Case {
    std::map<std::string, std::string> query;
    std::function<bool(const Row&)> keep;
  } cases[] = {
      {{{"search", "kasparov"}}, [&](const Row& r) { return !r.deleted && folded_has(r, "Kasparov"); }},
      // Accents and case are ignored on both sides.
      {{{"search", "LOPEZ"}}, [&](const Row& r) { return !r.deleted && folded_has(r, "López"); }},
      {{{"search", "lópez tata"}}, [&](const Row& r) { return !r.deleted && folded_has(r, "López") && r.event == "Tata Steel"; }},
      {{{"search", "100%"}}, [&](const Row& r) { return !r.deleted && r.event == "Linares 100%"; }},
      {{{"search", "b1"}}, [&](const Row& r) { return !r.deleted && r.eco.rfind("B1", 0) == 0; }},
      {{{"eco", "b2"}}, [](const Row& r) { return !r.deleted && r.eco.rfind("B2", 0) == 0; }},
      {{{"result", "1/2-1/2"}}, [](const Row& r) { return !r.deleted && r.result == "1/2-1/2"; }},
      {{{"gameType", "blitz"}}, [](const Row& r) { return !r.deleted && r.type == "blitz"; }},
      {{{"minElo", "2120"}}, [](const Row& r) { return !r.deleted && r.whiteElo >= 2120 && r.blackElo >= 2120; }},
      {{{"analysis", "1"}}, [](const Row& r) { return !r.deleted && !r.whiteElo && !r.blackElo; }},
      {{{"model", "1"}}, [](const Row& r) { return !r.deleted && (r.whiteElo || r.blackElo); }},
      {{{"analysis", "1"}, {"model", "1"}}, [](const Row& r) { return !r.deleted; }},
      {{{"showDeleted", "all"}}, [](const Row&) { return true; }},
      {{{"showDeleted", "only"}}, [](const Row& r) { return r.deleted; }},
      {{{"showDeleted", "only"}, {"result", "0-1"}}, [](const Row& r) { return r.deleted && r.result == "0-1"; }},
  };
  for (const auto& c : cases) {
    auto query = c.query;
    query["limit"] = "500";
    Json page = list(*owner_, collection_, query);
    std::size_t expected = count(c.keep);
    std::string name = Json(c.query).dump();
    EXPECT_GT(expected, 0u) << name;
    EXPECT_EQ(page["total"], expected) << name;
    EXPECT_EQ(page["games"].size(), expected) << name;
    std::string deleted = c.query.count("showDeleted") ? c.query.at("showDeleted") : "hide";
    for (const auto& g : page["games"]) {
      if (deleted != "all") {
        EXPECT_EQ(g["deletedAt"].is_string(), deleted == "only") << name;
      }
    }
  }
}

// Past ten thousand matches the count stops, says so, and the pages end there.
TEST(GameListCount, ManyMatchesAreCountedUpToTheCap) {
  Person owner = person("cap-owner");
  std::string col = create_collection(owner, "Huge");
  sql("INSERT INTO games (collection_id, white, black, tree) SELECT $1, 'Common, Name', 'Rare ' || i, '\\x00' FROM generate_series(1, 10050) i", {col});
  Json many = list(owner, col, {{"search", "common"}, {"page", "999"}});
  EXPECT_EQ(many["total"], 10000);
  EXPECT_EQ(many["totalCapped"], true);
  EXPECT_EQ(many["pages"], 200);
  EXPECT_EQ(many["page"], 200);
  Json few = list(owner, col, {{"search", "rare 10049"}});
  EXPECT_EQ(few["total"], 1);
  EXPECT_EQ(few["totalCapped"], false);
}

TEST_F(GameList, SortsByEveryColumnBothWays) {
  for (const char* field : {"white", "black", "event", "gameDate", "result", "eco", "moveCount", "whiteElo", "blackElo", "importOrder"}) {
    for (const char* dir : {"asc", "desc"}) {
      Json games = list(*owner_, collection_, {{"sortBy", field}, {"sortDir", dir}, {"limit", "500"}})["games"];
      std::string key = std::string(field) == "importOrder" ? "id" : field;
      auto value = [&](const Json& g) {
        // Numbers compare as numbers, ids too; missing values are nulls.
        const Json& v = g[key];
        return v.is_string() && key == "id" ? Json(std::stoll(v.get<std::string>())) : v;
      };
      for (size_t i = 1; i < games.size(); ++i) {
        Json a = value(games[i - 1]), b = value(games[i]);
        if (a.is_null() || b.is_null()) continue;
        EXPECT_TRUE(std::string(dir) == "asc" ? !(b < a) : !(a < b)) << field << " " << dir << ": " << a << " then " << b;
      }
    }
  }
  // The stored order applies when the caller names none; the default is the newest date first.
  Json plain = list(*owner_, collection_)["games"];
  EXPECT_FALSE(plain[0]["gameDate"] < plain[1]["gameDate"]);
  EXPECT_EQ(ok(call("PATCH", "/collections/" + collection_ + "/sort", owner_->token, {{"sortBy", "whiteElo"}, {"sortDir", "asc"}})),
            Json({{"sortBy", "whiteElo"}, {"sortDir", "asc"}}));
  Json stored = list(*owner_, collection_)["games"];
  EXPECT_LE(stored[0]["whiteElo"], stored[1]["whiteElo"]);
  EXPECT_EQ(record(*owner_, collection_)["sortBy"], "whiteElo");
  ok(call("PATCH", "/collections/" + collection_ + "/sort", owner_->token, {{"sortBy", nullptr}}));
  EXPECT_TRUE(record(*owner_, collection_)["sortBy"].is_null());
}

// Games without a value come last in both directions, across page ends too.
TEST(GameListMissingValues, ComeLastWhicheverWayTheListIsSorted) {
  Person owner = person("missing-owner");
  std::string col = create_collection(owner, "Some undated");
  const std::vector<std::pair<std::string, Json>> rows = {
      {"a", {{"gameDate", "2020.01.01"}, {"whiteElo", 2100}}}, {"b", Json::object()},
      {"c", {{"gameDate", "2021.05.05"}, {"whiteElo", 2300}}}, {"d", Json::object()},
      {"e", {{"gameDate", "2019.??.??"}, {"whiteElo", 2200}}}, {"f", Json::object()},
  };
  for (const auto& [white, header] : rows) {
    Json h = header;
    h["white"] = white;
    const std::string id = create_game(owner, col, h);
    // As imported files write an unknown date; the header dialog does not take it.
    if (white == "b") sql("UPDATE games SET game_date = '????.??.??' WHERE id = $1", {id});
  }
  // Another collection's games without a date never show here.
  const std::string elsewhere = create_collection(owner, "Elsewhere");
  sql("UPDATE games SET game_date = '????.??.??' WHERE id = $1", {create_game(owner, elsewhere, {{"white", "x"}})});
  create_game(owner, elsewhere, {{"white", "y"}});
  auto order = [&](const std::string& field, const std::string& dir) {
    std::string seen;
    for (const char* page : {"1", "2", "3"}) {
      const Json listed = list(owner, col, {{"sortBy", field}, {"sortDir", dir}, {"limit", "2"}, {"page", page}});
      for (const auto& g : listed["games"]) seen += g["white"].get<std::string>();
    }
    return seen;
  };
  // Without a value: the newest first, as among equal values.
  EXPECT_EQ(order("gameDate", "desc"), "caefdb");
  EXPECT_EQ(order("gameDate", "asc"), "eacbdf");
  EXPECT_EQ(order("whiteElo", "desc"), "ceafdb");
  EXPECT_EQ(order("whiteElo", "asc"), "aecbdf");
}

TEST(GameHeader, EditsChangeColumnsAndTreeAlikeAndDeletionCanBeUndone) {
  Person owner = person("hdr-owner"), reader = person("hdr-reader");
  std::string col = create_collection(owner, "Headers");
  share(owner, col, reader, "reader");
  Json created = ok(call("POST", "/collections/" + col + "/games", owner.token,
                         {{"white", "?"}, {"black", "?"}, {"result", "*"}, {"gameType", "rapid"},
                          {"startingFen", "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1"}}),
                    201);
  std::string id = created["id"];
  EXPECT_EQ(created["gameType"], "rapid");
  expect_error(call("POST", "/collections/" + col + "/games", owner.token, {{"startingFen", "not a position"}}), 400, "invalid_fen");

  Json changed = ok(call("PATCH", "/games/" + id, owner.token, {{"white", " Tal "}, {"whiteElo", 2700}, {"eco", "b90"}, {"event", ""}}));
  EXPECT_EQ(changed, Json({{"white", "Tal"}, {"whiteElo", 2700}, {"eco", "B90"}, {"event", nullptr}}));
  Json row = list(owner, col)["games"][0];
  EXPECT_EQ(row["white"], "Tal");
  EXPECT_EQ(row["black"], "?");
  EXPECT_EQ(row["whiteElo"], 2700);
  auto tree = decode_game(sql("SELECT tree FROM games WHERE id = $1", {id}).bytes(0, 0));
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->header.white, "Tal");
  EXPECT_EQ(tree->header.eco, "B90");
  EXPECT_EQ(tree->header.startingFen, "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1");
  EXPECT_TRUE(tree->nodes.empty());

  for (const Json& bad : {Json{{"whiteElo", 5000}}, Json{{"result", "2-0"}}, Json{{"gameDate", "2021.13.01"}}, Json{{"gameType", "slow"}}})
    expect_error(call("PATCH", "/games/" + id, owner.token, bad), 400);
  expect_error(call("PATCH", "/games/" + id, reader.token, {{"white", "Reader"}}), 403);
  EXPECT_EQ(list(owner, col)["games"][0]["white"], "Tal");

  ok(call("DELETE", "/games/" + id, owner.token), 204);
  EXPECT_EQ(list(owner, col)["total"], 0);
  EXPECT_EQ(record(owner, col)["gameCount"], 0);
  EXPECT_EQ(list(owner, col, {{"showDeleted", "only"}})["games"][0]["id"], id);
  ok(call("POST", "/games/" + id + "/restore", owner.token));
  EXPECT_EQ(list(owner, col)["total"], 1);
  EXPECT_EQ(record(owner, col)["gameCount"], 1);
  ok(call("DELETE", "/games/" + id + "?hard=1", owner.token), 204);
  EXPECT_EQ(list(owner, col, {{"showDeleted", "all"}})["total"], 0);
  expect_error(call("PATCH", "/games/" + id, owner.token, {{"white", "Gone"}}), 404);
}

TEST(GameBulk, MoveCopyDeleteUpdateAndTransfer) {
  Person owner = person("bulk-owner"), editor = person("bulk-editor"), stranger = person("bulk-stranger");
  std::string a = create_collection(owner, "Source"), b = create_collection(owner, "Target", {"repertoire_black"});
  std::string readonly = create_collection(stranger, "Read only");
  share(stranger, readonly, owner, "reader");
  std::string foreign = create_collection(stranger, "Foreign");
  std::string elsewhere = create_game(stranger, foreign);
  std::vector<std::string> games;
  for (int i = 0; i < 6; ++i) games.push_back(create_game(owner, a, {{"white", "Player " + std::to_string(i)}}));
  auto count = [&](const std::string& col) { return record(owner, col)["gameCount"].get<int>(); };

  Json copied = ok(call("POST", "/collections/" + a + "/bulk-copy", owner.token, {{"gameIds", {games[0], games[1]}}, {"targetId", b}}));
  EXPECT_EQ(copied, Json({{"copied", 2}, {"targetId", b}, {"targetName", "Target"}, {"created", false}, {"targetIsReference", false}}));
  EXPECT_EQ(count(a), 6);
  EXPECT_EQ(count(b), 2);

  // Games of other collections in the list are left alone.
  Json moved = ok(call("POST", "/collections/" + a + "/bulk-move", owner.token, {{"gameIds", {games[2], games[3], elsewhere}}, {"targetName", "Split off"}}));
  EXPECT_EQ(moved["moved"], 2);
  EXPECT_EQ(moved["created"], true);
  std::string split = moved["targetId"];
  EXPECT_EQ(record(owner, split)["name"], "Split off");
  EXPECT_EQ(count(split), 2);
  EXPECT_EQ(count(a), 4);
  EXPECT_EQ(sql("SELECT collection_id FROM games WHERE id = $1", {elsewhere}).text(0, 0), foreign);

  expect_error(call("POST", "/collections/" + a + "/bulk-move", owner.token, {{"gameIds", {games[0]}}, {"targetId", readonly}}), 403);
  expect_error(call("POST", "/collections/" + a + "/bulk-copy", owner.token, {{"gameIds", {games[0]}}, {"targetId", foreign}}), 404);
  expect_error(call("POST", "/collections/" + a + "/bulk-move", owner.token, {{"gameIds", {games[0]}}, {"targetId", a}}), 400, "same_collection");
  expect_error(call("POST", "/collections/" + a + "/bulk-move", owner.token, {{"gameIds", Json::array()}, {"targetId", b}}), 400);
  share(owner, a, editor, "editor");
  expect_error(call("POST", "/collections/" + a + "/bulk-copy", editor.token, {{"gameIds", {games[0]}}, {"targetName", "Mine"}}), 403);

  ok(call("POST", "/collections/" + a + "/bulk-update", editor.token,
          {{"gameIds", {games[0], games[1]}}, {"data", {{"event", "Club championship"}, {"round", "3"}, {"site", ""}}}}));
  const Json listed = list(owner, a, {{"sortBy", "importOrder"}, {"sortDir", "asc"}});
  for (const auto& g : listed["games"]) {
    bool edited = g["id"] == games[0] || g["id"] == games[1];
    EXPECT_EQ(g["event"], edited ? Json("Club championship") : Json());
    EXPECT_EQ(g["round"], edited ? Json("3") : Json());
    EXPECT_TRUE(g["white"].is_string());
  }
  expect_error(call("POST", "/collections/" + a + "/bulk-update", editor.token, {{"gameIds", {games[0]}}, {"data", {{"site", " "}}}}), 400, "nothing_to_change");

  EXPECT_EQ(ok(call("POST", "/collections/" + a + "/bulk-delete", editor.token, {{"gameIds", {games[0], games[4]}}}))["deleted"], 2);
  EXPECT_EQ(count(a), 2);
  EXPECT_EQ(list(owner, a, {{"showDeleted", "only"}})["total"], 2);
  // A deleted game is never copied into a live one, in bulk or alone.
  EXPECT_EQ(ok(call("POST", "/collections/" + a + "/bulk-copy", owner.token, {{"gameIds", {games[0], games[1]}}, {"targetId", b}}))["copied"], 1);
  expect_error(call("POST", "/games/" + games[0] + "/duplicate", owner.token), 409, "game_deleted");
  expect_error(call("POST", "/games/" + games[0] + "/copy-to/" + b, owner.token, Json::object()), 409, "game_deleted");
  EXPECT_EQ(count(b), 3);

  // Copying takes the live games only; moving takes them all, deleted ones still deleted.
  EXPECT_EQ(ok(call("POST", "/collections/" + a + "/transfer", owner.token, {{"targetId", b}, {"mode", "copy"}}))["copied"], 2);
  EXPECT_EQ(count(b), 5);
  EXPECT_EQ(ok(call("POST", "/collections/" + a + "/transfer", owner.token, {{"targetId", b}, {"mode", "move"}}))["moved"], 4);
  EXPECT_EQ(count(a), 0);
  EXPECT_EQ(count(b), 7);
  EXPECT_EQ(list(owner, b, {{"showDeleted", "only"}})["total"], 2);
  expect_error(call("POST", "/collections/" + a + "/transfer", owner.token, {{"targetId", b}, {"mode", "swap"}}), 400);
  expect_error(call("POST", "/collections/" + b + "/transfer", owner.token, {{"targetId", b}, {"mode", "copy"}}), 400, "same_collection");
  expect_error(call("POST", "/collections/" + readonly + "/transfer", owner.token, {{"targetId", b}, {"mode", "move"}}), 403);
  EXPECT_EQ(ok(call("POST", "/collections/" + readonly + "/transfer", owner.token, {{"targetId", b}, {"mode", "copy"}}))["copied"], 0);
}


TEST(CollectionTools, ComputeEcoNamesMainLinesAndRewritesOnlyWhatChanged) {
  Person owner = person("eco-owner"), editor = person("eco-editor");
  std::string col = create_collection(owner, "Openings to name");
  share(owner, col, editor, "editor");
  auto game_with = [&](const std::string& pgn, const Json& header = Json::object()) {
    std::string id = create_game(owner, col, header);
    ok(call("POST", "/games/" + id + "/merge-pgn", owner.token, {{"pgn", pgn}}));
    return id;
  };
  // The same Nimzo-Indian by two move orders, a game with a code but no name, one
  // without moves, a set-up position and a deleted game.
  std::string nimzo = game_with("1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 *");
  std::string transposed = game_with("1. c4 e6 2. Nc3 Nf6 3. d4 Bb4 *");
  std::string named = game_with("1. e4 e5 2. Nf3 Nc6 3. Bb5 *", {{"eco", "C60"}});
  std::string unknown = create_game(owner, col);
  std::string set_up = create_game(owner, col, {{"startingFen", "8/8/8/4k3/8/8/4K3/8 w - - 0 1"}});
  std::string deleted = game_with("1. d4 d5 *");
  ok(call("POST", "/collections/" + col + "/bulk-delete", owner.token, {{"gameIds", {deleted}}}));
  auto eco_of = [&](const std::string& game) { return sql("SELECT coalesce(eco, ''), coalesce(opening, ''), updated_at FROM games WHERE id = $1", {game}); };

  expect_error(call("POST", "/collections/" + col + "/compute-eco", editor.token, {{"overwrite", false}}), 403);
  EXPECT_EQ(ok(call("POST", "/collections/" + col + "/compute-eco", owner.token, {{"overwrite", false}})), Json({{"updated", 2}, {"total", 3}}));
  EXPECT_EQ(eco_of(nimzo).text(0, 0), "E20");
  EXPECT_EQ(eco_of(nimzo).text(0, 1), "Nimzo-Indian Defense");
  EXPECT_EQ(eco_of(transposed).text(0, 0), "E20");
  EXPECT_EQ(eco_of(named).text(0, 1), "");
  EXPECT_EQ(eco_of(unknown).text(0, 0), "");
  EXPECT_EQ(eco_of(set_up).text(0, 0), "");
  EXPECT_EQ(eco_of(deleted).text(0, 0), "");

  const std::string touched = eco_of(nimzo).text(0, 2);
  Json again = ok(call("POST", "/collections/" + col + "/compute-eco", owner.token, {{"overwrite", true}}));
  EXPECT_EQ(again, Json({{"updated", 1}, {"total", 4}}));
  EXPECT_EQ(eco_of(named).text(0, 1), "Ruy Lopez");
  EXPECT_EQ(eco_of(nimzo).text(0, 2), touched);
}


TEST(CollectionTools, CheckDuplicatesPreviewsThenRemovesTheCopies) {
  Person owner = person("dup-owner"), editor = person("dup-editor");
  std::string col = create_collection(owner, "Twice imported");
  share(owner, col, editor, "editor");
  auto game_with = [&](const std::string& white, const std::string& black, const std::string& pgn) {
    std::string id = create_game(owner, col, {{"white", white}, {"black", black}});
    ok(call("POST", "/games/" + id + "/merge-pgn", owner.token, {{"pgn", pgn}}));
    return id;
  };
  std::string plain = game_with("Carlsen, Magnus", "Anand, Viswanathan", "1. e4 e5 2. Nf3 Nc6 *");
  std::string annotated = game_with("Magnus Carlsen", "Viswanathan Anand", "1. e4 e5 2. Nf3 (2. f4 exf4) 2... Nc6 *");
  std::string copy = game_with("Carlsen, Magnus", "Anand, Viswanathan", "1. e4 e5 2. Nf3 Nc6 *");
  std::string other_players = game_with("Caruana, Fabiano", "Anand, Viswanathan", "1. e4 e5 2. Nf3 Nc6 *");
  std::string other_moves = game_with("Carlsen, Magnus", "Anand, Viswanathan", "1. e4 e5 2. Nf3 Nf6 *");
  // A row from before main lines were keyed is keyed when the check needs it.
  sql("UPDATE games SET main_line_key = NULL WHERE id = $1", {copy});

  const std::string path = "/collections/" + col + "/check-duplicates";
  expect_error(call("POST", path, editor.token, {{"apply", false}}), 403);
  Json preview = ok(call("POST", path, owner.token, {{"apply", false}}));
  EXPECT_EQ(preview["duplicates"], 2);
  ASSERT_EQ(preview["pairs"].size(), 2u);
  // The copy with a side line has more moves: it stays, the two plain ones go.
  EXPECT_EQ(preview["pairs"][0]["keep"]["id"], annotated);
  EXPECT_EQ(preview["pairs"][0]["remove"]["id"], plain);
  EXPECT_EQ(preview["pairs"][0]["keep"]["moveCount"], 2);
  EXPECT_EQ(preview["pairs"][1]["remove"]["id"], copy);
  EXPECT_EQ(ok(call("GET", "/collections/" + col, owner.token))["gameCount"], 5);

  Json applied = ok(call("POST", path, owner.token, {{"apply", true}}));
  EXPECT_EQ(applied, Json({{"removed", 2}, {"refreshing", false}}));
  std::set<std::string> live;
  const Json listed = list(owner, col);
  for (const auto& g : listed["games"]) live.insert(g["id"]);
  EXPECT_EQ(live, (std::set<std::string>{annotated, other_players, other_moves}));
  EXPECT_EQ(ok(call("POST", path, owner.token, {{"apply", false}}))["duplicates"], 0);
}


TEST(CollectionTools, DedupeAgainstAnotherCollectionKeepsTheirCopyAndLeavesThemAlone) {
  Person owner = person("dedupe-owner"), librarian = person("dedupe-librarian");
  std::string mine = create_collection(owner, "My downloads");
  std::string theirs = create_collection(librarian, "Reference");
  std::string hidden = create_collection(librarian, "Not shared");
  share(librarian, theirs, owner, "reader");
  auto game_with = [&](const Person& p, const std::string& col, const std::string& white, const std::string& pgn) {
    std::string id = create_game(p, col, {{"white", white}, {"black", "Anand, Viswanathan"}, {"gameDate", "2014.11.09"}});
    ok(call("POST", "/games/" + id + "/merge-pgn", p.token, {{"pgn", pgn}}));
    return id;
  };
  std::string held = game_with(librarian, theirs, "Carlsen, Magnus", "1. e4 e5 2. Nf3 *");
  // The copy has a side line more, yet the other collection's game is the one that stays.
  std::string copy = game_with(owner, mine, "Magnus Carlsen", "1. e4 e5 2. Nf3 (2. Bc4) *");
  std::string own = game_with(owner, mine, "Carlsen, Magnus", "1. d4 d5 *");

  const std::string path = "/collections/" + mine + "/dedupe-against";
  expect_error(call("POST", path, owner.token, {{"apply", false}}), 400);
  expect_error(call("POST", path, owner.token, {{"otherId", mine}, {"apply", false}}), 400, "same_collection");
  expect_error(call("POST", path, owner.token, {{"otherId", hidden}, {"apply", false}}), 404);
  Json preview = ok(call("POST", path, owner.token, {{"otherId", theirs}, {"apply", false}}));
  EXPECT_EQ(preview["duplicates"], 1);
  EXPECT_EQ(preview["sample"][0]["keep"]["id"], held);
  EXPECT_EQ(preview["sample"][0]["remove"]["id"], copy);
  EXPECT_EQ(ok(call("POST", path, owner.token, {{"otherId", theirs}, {"apply", true}}))["removed"], 1);
  EXPECT_FALSE(sql("SELECT deleted_at FROM games WHERE id = $1", {copy}).null(0, 0));
  EXPECT_TRUE(sql("SELECT deleted_at FROM games WHERE id = $1", {own}).null(0, 0));
  EXPECT_TRUE(sql("SELECT deleted_at FROM games WHERE id = $1", {held}).null(0, 0));
  EXPECT_EQ(ok(call("POST", "/collections/" + mine + "/dedupe-cross-source", owner.token, {{"apply", false}}))["duplicates"], 0);
}


TEST(GameListByPosition, ListsTheGamesReachingItInAnyLine) {
  Person owner = person("fen-owner");
  std::string col = create_collection(owner, "Positions");
  auto game_with = [&](const std::string& white, const std::string& pgn) {
    std::string id = create_game(owner, col, {{"white", white}});
    ok(call("POST", "/games/" + id + "/merge-pgn", owner.token, {{"pgn", pgn}}));
    return id;
  };
  std::string main_line = game_with("Main", "1. e4 e5 2. Nf3 Nc6 *");
  std::string side_line = game_with("Side", "1. e4 c5 (1... e5 2. Nf3) 2. Nf3 *");
  game_with("Transposed", "1. Nf3 Nc6 2. e4 e5 *");
  game_with("Never", "1. d4 d5 *");
  std::string deleted = game_with("Deleted", "1. e4 e5 2. Nf3 *");
  ok(call("POST", "/collections/" + col + "/bulk-delete", owner.token, {{"gameIds", {deleted}}}));

  // After 1. e4 e5 2. Nf3: Black to move.
  const Json listed = list(owner, col, {{"fen", "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"}, {"sortBy", "white"}, {"sortDir", "asc"}});
  std::vector<std::string> ids;
  for (const auto& g : listed["games"]) ids.push_back(g["id"]);
  EXPECT_EQ(ids, (std::vector<std::string>{main_line, side_line}));
  EXPECT_EQ(listed["total"], 2);
  // Rows count full moves, as the game's header does: four plies are two moves.
  EXPECT_EQ(listed["games"][0]["moveCount"], 2);
  // The position after 2... Nc6, reached by both move orders.
  const Json both = list(owner, col, {{"fen", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"}});
  EXPECT_EQ(both["total"], 2);
  expect_error(call("GET", "/collections/" + col + "/games?fen=nonsense", owner.token), 400, "invalid_fen");
}


TEST(CollectionTools, SplitByEventAndSplitAnalysesFromModelGames) {
  Person owner = person("split-owner"), editor = person("split-editor");
  std::string col = create_collection(owner, "Season");
  share(owner, col, editor, "editor");
  auto game = [&](const std::string& collection, const Json& header) { return create_game(owner, collection, header); };
  game(col, {{"event", "Open A"}});
  game(col, {{"event", "Open A"}});
  game(col, {{"event", "Open B"}});
  std::string unnamed = game(col, {{"event", "?"}});
  std::string deleted = game(col, {{"event", "Open A"}});
  ok(call("POST", "/collections/" + col + "/bulk-delete", owner.token, {{"gameIds", {deleted}}}));

  expect_error(call("POST", "/collections/" + col + "/split-by-event", editor.token), 403);
  Json split = ok(call("POST", "/collections/" + col + "/split-by-event", owner.token));
  EXPECT_EQ(split["totalMoved"], 3);
  ASSERT_EQ(split["created"].size(), 2u);
  EXPECT_EQ(split["created"][0]["name"], "Open A");
  EXPECT_EQ(split["created"][0]["gameCount"], 2);
  EXPECT_EQ(record(owner, split["created"][1]["id"])["gameCount"], 1);
  EXPECT_EQ(sql("SELECT collection_id FROM games WHERE id = $1", {unnamed}).text(0, 0), col);
  EXPECT_EQ(sql("SELECT collection_id FROM games WHERE id = $1", {deleted}).text(0, 0), col);

  // A plain collection sends its analyses (no Elo at all) away.
  std::string plain = create_collection(owner, "Mixed");
  game(plain, {{"whiteElo", 2500}});
  game(plain, {{"white", "Me"}});
  Json analyses = ok(call("POST", "/collections/" + plain + "/split-annotations", owner.token));
  EXPECT_EQ(analyses, Json({{"moved", 1}, {"newCollectionName", "Mixed \u00b7 An\u00e0lisis"}}));

  // A repertoire sends its rated games to model games, linked, and later to the same ones.
  std::string repertoire = create_collection(owner, "Najdorf", {"repertoire_black"});
  game(repertoire, {{"whiteElo", 2700}});
  game(repertoire, {{"white", "My analysis"}});
  Json models = ok(call("POST", "/collections/" + repertoire + "/split-annotations", owner.token));
  EXPECT_EQ(models, Json({{"moved", 1}, {"newCollectionName", "Najdorf \u00b7 Partides model"}}));
  const Json linked = record(owner, repertoire);
  EXPECT_EQ(linked["modelName"], "Najdorf \u00b7 Partides model");
  game(repertoire, {{"blackElo", 2600}});
  EXPECT_EQ(ok(call("POST", "/collections/" + repertoire + "/split-annotations", owner.token))["moved"], 1);
  EXPECT_EQ(record(owner, linked["modelDatabaseId"])["gameCount"], 2);
  EXPECT_EQ(ok(call("POST", "/collections/" + repertoire + "/split-annotations", owner.token))["moved"], 0);
}

}  // namespace
}  // namespace qm::test
