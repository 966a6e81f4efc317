// Games that come from elsewhere into a collection: PGN text, copies into model games, a sent
// position and a position turned into an exercise.
#include <algorithm>

#include "auth/session.hpp"
#include "chess/fen_text.hpp"
#include "collections/access.hpp"
#include "collections/collection_rows.hpp"
#include "collections/content_key.hpp"
#include "collections/game_rows.hpp"
#include "collections/uses.hpp"
#include "game/tree_index.hpp"
#include "games/game_store.hpp"
#include "games/position_game.hpp"
#include "games/routes.hpp"
#include "games/save_to_model.hpp"
#include "http/fields.hpp"
#include "pgn/reader.hpp"

namespace qm::games {

namespace {

using collections::Role;

// The collection a saved game goes into: its id, the name sent back in the answer, and whether
// this request created it.
struct Target {
  std::int64_t id = 0;
  std::string name;
  bool created = false;
};

// Reads row 0 unchecked, so it relies on a role check having already found the collection.
std::string name_of(db::Connection& c, std::int64_t collection) {
  return c.exec("SELECT name FROM collections WHERE id = $1", {std::to_string(collection)}).text(0, 0);
}

// Saving into a collection needs at least the editor role there.
Target existing(db::Connection& c, std::int64_t user, std::int64_t collection) {
  collections::require_role(c, user, collection, Role::Editor);
  return {collection, name_of(c, collection), false};
}

// The model games of a repertoire: the linked collection, or a new one named after it, which
// only the repertoire's admins may create.
Target model_games_of(db::Connection& c, std::int64_t user, std::int64_t repertoire) {
  // The reader role on the repertoire is enough to reach existing model games; existing then
  // requires the editor role on that model collection.
  const Role role = collections::require_role(c, user, repertoire, Role::Reader);
  // FOR UPDATE locks the repertoire row until the transaction ends, so two requests cannot both
  // see no model collection and each create one.
  const db::Result r = c.exec("SELECT name, model_collection_id FROM collections WHERE id = $1 FOR UPDATE", {std::to_string(repertoire)});
  if (!r.null(0, 1)) return existing(c, user, r.int64(0, 1));
  if (role < Role::Admin) http::fail(403, "forbidden", "Only the collection's admins can create its model games.");
  // A repertoire reader below admin is refused above, before anything is created; the new
  // collection is then linked and named by create_model_games.
  const auto [id, name] = collections::create_model_games(c, user, repertoire, r.text(0, 0));
  return {id, name, true};
}

// An equal live game already in the collection: same content and speed.
std::optional<std::int64_t> equal_in(db::Connection& c, std::int64_t collection, const Game& game, const std::optional<std::string>& game_type) {
  // Deleted games are ignored, and the hex content key is decoded to bytes to compare with
  // content_hash. IS NOT DISTINCT FROM lets a null game_type match only null. When several games
  // match, the lowest id wins.
  const db::Result r = c.exec(
      "SELECT id FROM games WHERE collection_id = $1 AND deleted_at IS NULL AND content_hash = decode($2, 'hex') "
      "AND game_type IS NOT DISTINCT FROM $3 ORDER BY id LIMIT 1",
      {std::to_string(collection), collections::content_key(game), game_type});
  return r.rows() ? std::optional(r.int64(0, 0)) : std::nullopt;
}

// Saving equal content twice gives back the earlier game with already=true instead of inserting a
// second copy.
http::Json saved(db::Connection& c, const Target& t, const Game& game, const std::optional<std::string>& game_type) {
  const auto already = equal_in(c, t.id, game, game_type);
  const std::int64_t id = already ? *already : collections::insert_whole_game(c, t.id, game, game_type);
  return {{"gameId", std::to_string(id)}, {"targetId", std::to_string(t.id)}, {"targetName", t.name}, {"already", already.has_value()},
          {"created", t.created}};
}

// Only an id written as a string is accepted; a JSON number, null or absent field fails with 400.
std::int64_t id_field(const http::Json& body, const char* name) {
  const auto id = body.contains(name) && body[name].is_string() ? collections::parse_id(body[name].get<std::string>()) : std::nullopt;
  if (!id) http::fail(400, "bad_request", std::string("'") + name + "' must be an id.");
  return *id;
}

// The full FEN of a node of a game the caller reads.
std::string node_position(db::Connection& c, std::int64_t game_id, const http::Json& body, Game* source) {
  const NodeId node_id = id_field(body, "nodeId");
  *source = read_game(c, game_id).game;
  const auto at = find_node(*source, node_id);
  if (!at) http::fail(404, "not_found", "The move does not exist.");
  const MoveNode& n = source->nodes[*at];
  // full_fen adds move numbering, taken from the node's moveNumber and isWhiteMove, to the stored
  // n.fen. The whole game has already been copied into *source so the caller can take its header.
  return full_fen(n.fen, MoveNumbering{n.moveNumber, n.isWhiteMove});
}

constexpr const char* ExerciseCategories[] = {"tactics", "calculation", "strategy", "endgames"};

bool is_exercise_category(const std::string& category) {
  return std::find(std::begin(ExerciseCategories), std::end(ExerciseCategories), category) != std::end(ExerciseCategories);
}

}  // namespace

http::Json save_to_model(db::Connection& c, std::int64_t user, std::int64_t game, std::optional<std::int64_t> repertoire) {
  // own is the collection the game is in; the caller needs only the reader role on the game
  // itself.
  const std::int64_t own = collections::require_game_role(c, user, game, Role::Reader);
  // Without a chosen repertoire, the model games of the game's own collection are used.
  const Target t = model_games_of(c, user, repertoire.value_or(own));
  // Saving a game into the very collection it already sits in is refused.
  if (t.id == own) http::fail(400, "same_collection", "The game is already in these model games.");
  const StoredGame stored = read_game(c, game);
  return saved(c, t, stored.game, stored.gameType);
}

void add_save_routes(app::App& app) {
  app.router.add("POST", "/api/games/save-pgn", [&app](http::Request& req) {
    const http::Json body = req.json();
    const auto pgn = http::opt_string(body, "pgn", 5'000'000, false);
    if (!pgn) http::fail(400, "bad_request", "'pgn' is required.");
    // The game is read before the transaction opens, so text with no game fails with 400 without
    // touching the database.
    const auto read = read_pgn_game(*pgn);
    if (!read) http::fail(400, "invalid_pgn", "The text holds no game.");
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      Target t;
      // targetId is tried first, then modelOf, then a new collection named by targetName; only the
      // first present field counts.
      if (body.contains("targetId")) t = existing(c, user, id_field(body, "targetId"));
      else if (body.contains("modelOf")) t = model_games_of(c, user, id_field(body, "modelOf"));
      else {
        const std::string name = http::string_or_empty(body, "targetName", 200);
        if (name.empty()) http::fail(400, "missing_target", "Choose a collection, or name a new one.");
        // created is true here, so the answer reports that the collection is new.
        t = {collections::create_collection(c, user, {name, "", "", {}}), name, true};
      }
      // A game from PGN text is saved with no game_type, so it matches only existing games without
      // one.
      return saved(c, t, read->game, std::nullopt);
    }));
  });

  app.router.add("POST", "/api/games/{id}/save-to-model", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params.at("id"));
    const http::Json body = req.json();
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      // Without collectionId, save_to_model falls back to the game's own collection.
      return save_to_model(c, user, id, body.contains("collectionId") ? std::optional(id_field(body, "collectionId")) : std::nullopt);
    }));
  });

  app.router.add("POST", "/api/games/{id}/send-to/{collectionId}", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params.at("id"));
    const std::int64_t target = collections::path_id(req.params.at("collectionId"));
    const http::Json body = req.json();
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      // The reader role on the source game and, just below, the editor role on the target are both
      // required before anything is written.
      collections::require_game_role(c, user, id, Role::Reader);
      const Target t = existing(c, user, target);
      Game source;
      // Only the position at the chosen node moves over; none of the game's moves are copied.
      const std::string fen = node_position(c, id, body, &source);
      // The new game keeps who played and where, and starts at the sent position.
      GameHeader header;
      header.white = source.header.white, header.black = source.header.black, header.event = source.header.event;
      header.site = source.header.site, header.gameDate = source.header.gameDate, header.result = "*";
      // With no moves the new game holds no nodes, and its startingFen is the sent position unless
      // that is the standard start.
      const auto game = game_from_position(fen, {}, header);
      // There is no equal-game check here, so each send inserts a new game.
      return http::Json{{"gameId", std::to_string(collections::insert_whole_game(c, t.id, *game, std::nullopt))}};
    }));
  });

  app.router.add("POST", "/api/games/{id}/to-exercise/{collectionId}", [&app](http::Request& req) {
    // The word "position" in place of a game id means the FEN comes from the body, not from a
    // stored game.
    const std::string game_param = req.params.at("id");
    const std::string collection_param = req.params.at("collectionId");
    const http::Json body = req.json();
    std::vector<std::string> moves;
    const http::Json list = body.value("moves", http::Json());
    // The solution must list 1 to 200 moves, each a string of at most five characters such as
    // e7e8q.
    if (!list.is_array() || list.empty() || list.size() > 200) http::fail(400, "bad_request", "'moves' must list the solution's moves.");
    for (const auto& m : list) {
      if (!m.is_string() || m.get<std::string>().size() > 5) http::fail(400, "bad_request", "'moves' must hold moves such as e2e4.");
      moves.push_back(m.get<std::string>());
    }
    const auto comment = http::opt_string(body, "comment", 500);
    const auto annotator = http::opt_string(body, "annotator", 200);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      GameHeader header;
      std::string fen;
      if (game_param == "position") {
        const auto given = http::opt_string(body, "fen", 200);
        if (!given) http::fail(400, "bad_request", "'fen' is required for a position without a game.");
        fen = *given;
      } else {
        const std::int64_t game_id = collections::path_id(game_param);
        collections::require_game_role(c, user, game_id, Role::Reader);
        Game source;
        // Takes the node's position, then the source's players, event and date; unlike send-to,
        // site is not copied.
        fen = node_position(c, game_id, body, &source);
        header.white = source.header.white, header.black = source.header.black, header.event = source.header.event;
        header.gameDate = source.header.gameDate;
      }
      header.startingComment = comment;
      header.annotator = annotator;
      header.result = "*";
      // The solution is checked by playing it from the position, so a bad FEN or any move that
      // cannot be played gives 400 before a target is chosen.
      const auto game = game_from_position(fen, moves, header);
      if (!game) http::fail(400, "invalid_solution", "The position or a move of the solution is not valid.");

      Target t;
      // "new" creates a collection whose category must be one of the four exercise kinds; a
      // missing name or other category gives 400.
      if (collection_param == "new") {
        const http::Json fresh = body.value("newCollection", http::Json::object());
        const std::string name = fresh.is_object() ? http::string_or_empty(fresh, "name", 120) : "";
        const std::string category = fresh.is_object() ? http::string_or_empty(fresh, "category", 20) : "";
        if (name.empty() || !is_exercise_category(category))
          http::fail(400, "bad_request", "A new collection needs a name and a category: tactics, calculation, strategy or endgames.");
        t = {collections::create_collection(c, user, {name, "", "", {category}}), name, true};
      } else {
        t = existing(c, user, collections::path_id(collection_param));
        // An existing collection must already have an exercise category among its defined uses.
        const auto category = collections::kind_of(collections::defined_uses(c, t.id)).category;
        if (!category || !is_exercise_category(*category))
          http::fail(400, "not_exercises", "Exercises go into a tactics, calculation, strategy or endgames collection.");
      }
      http::Json answer = saved(c, t, *game, std::nullopt);
      // The answer renames created to createdCollection, while already still reports whether an
      // equal game was found.
      answer["createdCollection"] = answer["created"];
      answer.erase("created");
      return answer;
    }));
  });
}

}  // namespace qm::games
