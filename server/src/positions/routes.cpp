/*
 * Serves the position endpoints: per-move statistics, a sorted page of the games reaching a
 * position, and the games of the caller's repertoire and model collections at a position. It also
 * offers an admin rebuild of one collection's index. Each request parses the FEN, authenticates
 * inside a database read, works out the collections and filters, and does its index work inside
 * PositionIndex::read, where the GameRef pointers stay valid. Stats and repertoire answers are
 * cached as finished JSON text under a key built from the position, each index's seq and
 * collection name, and the query fields. The games list also reads each listed game's tree to give
 * its move number at the position.
 */
#include "positions/routes.hpp"

#include <algorithm>

#include "auth/session.hpp"
#include "chess/fen_text.hpp"
#include "collections/access.hpp"
#include "collections/game_rows.hpp"
#include "http/query_fields.hpp"
#include "positions/answer_cache.hpp"
#include "positions/move_names.hpp"
#include "positions/position_index.hpp"
#include "positions/scope.hpp"

namespace qm::positions {

namespace {

using http::Json;

Position position_param(const http::Request& req) {
  const auto fen = http::query_text(req.query, "fen");
  // A missing fen fails with 400 before anything is read.
  if (!fen) http::fail(400, "bad_request", "'fen' is required.");
  std::string error;
  // The text goes through repair_fen before parsing; the parser's error message is passed on in
  // the 400.
  auto pos = Position::from_fen(repair_fen(*fen), &error);
  if (!pos) http::fail(400, "invalid_fen", "Not a position: " + error);
  return *pos;
}

// Empty text and zero become JSON null, so an unknown name, rating, event or year shows as null
// rather than "" or 0.
Json text_or_null(const std::string& s) { return s.empty() ? Json() : Json(s); }
Json number_or_null(std::uint32_t v) { return v ? Json(v) : Json(); }

Json game_json(const GameRef& g, const Scope& scope) {
  const GameFacts& f = g.facts();
  // The id is sent as text; scope.names.at throws for a collection the scope has no name for.
  return {{"gameId", std::to_string(f.id)},
          {"white", text_or_null(g.index->names[f.white])},
          {"black", text_or_null(g.index->names[f.black])},
          {"whiteElo", number_or_null(f.whiteElo)},
          {"blackElo", number_or_null(f.blackElo)},
          {"result", result_text(f.result)},
          {"event", text_or_null(g.index->events[f.event])},
          {"collection", scope.names.at(g.index->collection())},
          {"hasComments", f.comments}};
}

Json players_json(const std::vector<TopPlayer>& players) {
  Json out = Json::array();
  for (const auto& p : players) out.push_back({{"name", p.name}, {"elo", p.elo}});
  return out;
}

Json stats_json(const PositionStats& s, const MoveNames& names, const Scope& scope) {
  Json moves = Json::array();
  for (const MoveStats& m : s.moves) {
    Json games = Json::array();
    for (const GameRef& g : m.topGames) {
      Json row = game_json(g, scope);
      // Featured games also carry the year, which game_json leaves out.
      row["year"] = number_or_null(g.facts().year());
      games.push_back(std::move(row));
    }
    // A move code that MoveNames cannot name shows as "?" in SAN and as empty text in UCI.
    moves.push_back({{"san", names.san(m.move).value_or("?")},
                     {"uci", names.uci(m.move).value_or("")},
                     {"count", m.count},
                     {"white", m.white},
                     {"draws", m.draws},
                     {"black", m.black},
                     {"firstYear", number_or_null(m.firstYear)},
                     {"lastYear", number_or_null(m.lastYear)},
                     {"topClassical", players_json(m.topClassical)},
                     {"topRapidBlitz", players_json(m.topRapidBlitz)},
                     {"topGames", std::move(games)}});
  }
  // found follows the filtered total; partial is always false here.
  return {{"found", s.total > 0}, {"total", s.total},   {"white", s.white},          {"draws", s.draws},
          {"black", s.black},     {"partial", false},   {"nextMoves", std::move(moves)}};
}

int bounded(const http::Request& req, const char* name, int fallback, int max) {
  const auto text = http::query_text(req.query, name);
  // A missing field gives the fallback; a present one goes through whole_number with the range 0
  // to max.
  return text ? http::whole_number(*text, name, 0, max) : fallback;
}

// The games list's order: the column asked for, then the newest id.
std::function<bool(const GameAt&, const GameAt&)> row_order(const std::string& column, bool ascending, const Scope& scope, const MoveNames& names) {
  // The key lambdas capture column, scope and names by reference and the comparator copies them,
  // so it may only be used while those live, as inside games_page.
  const auto text_key = [&](const GameAt& g) -> std::string {
    const GameFacts& f = g.game.facts();
    if (column == "white") return g.game.index->names[f.white];
    if (column == "black") return g.game.index->names[f.black];
    if (column == "event") return g.game.index->events[f.event];
    if (column == "collection") return scope.names.at(g.game.index->collection());
    if (column == "result") return result_text(f.result);
    // Any other column, in practice nextSan, sorts by the move's SAN, with an unnamed move as
    // empty text.
    return names.san(g.move).value_or("");
  };
  const auto number_key = [&](const GameAt& g) -> std::int64_t {
    const GameFacts& f = g.game.facts();
    if (column == "whiteElo") return f.whiteElo;
    if (column == "blackElo") return f.blackElo;
    // gameDate falls through to the date.
    return f.date;
  };
  const bool numeric = column == "gameDate" || column == "whiteElo" || column == "blackElo";
  return [=](const GameAt& a, const GameAt& b) {
    if (numeric) {
      const auto x = number_key(a), y = number_key(b);
      if (x != y) return ascending ? x < y : x > y;
    } else {
      const auto x = text_key(a), y = text_key(b);
      // Text keys compare as plain strings, byte by byte.
      if (x != y) return ascending ? x < y : x > y;
    }
    // Ties in either direction put the higher id first, so games with equal keys keep a fixed
    // order from page to page.
    return a.game.facts().id > b.game.facts().id;
  };
}

// Each listed game's move number at the position, read from its tree: games reach a position at
// different move numbers.
std::unordered_map<std::int64_t, PositionStep> steps_at(db::Connection& c, const std::vector<GameAt>& rows, std::uint64_t hash) {
  std::vector<std::int64_t> ids;
  for (const auto& row : rows) ids.push_back(row.game.facts().id);
  std::unordered_map<std::int64_t, PositionStep> out;
  // One query for the whole page; rows come back in any order and are matched by id.
  const auto r = c.exec("SELECT id, tree FROM games WHERE id = ANY($1::bigint[])", {collections::id_array(ids)});
  std::vector<PositionStep> steps;
  for (int i = 0; i < r.rows(); ++i) {
    steps.clear();
    // A tree that fails to decode leaves its game out of the map.
    if (!game_positions(r.bytes(i, 1), steps)) continue;
    const auto at = std::find_if(steps.begin(), steps.end(), [&](const PositionStep& s) { return s.hash == hash && s.main; });
    const auto any = std::find_if(steps.begin(), steps.end(), [&](const PositionStep& s) { return s.hash == hash; });
    // A main-line visit of the position wins; otherwise the first visit in a side line is used.
    if (at != steps.end() || any != steps.end()) out[r.int64(i, 0)] = at != steps.end() ? *at : *any;
  }
  return out;
}

Json games_page(db::Connection& c, const http::Request& req, std::vector<GameAt>& rows, const Scope& scope, const Position& pos) {
  const MoveNames names(pos);
  const auto sort = http::query_text(req.query, "sort").value_or("gameDate");
  static const char* Columns[] = {"gameDate", "white", "black", "whiteElo", "blackElo", "result", "event", "collection", "nextSan"};
  if (std::none_of(std::begin(Columns), std::end(Columns), [&](const char* col) { return sort == col; }))
    http::fail(400, "bad_request", "Unknown sort column: " + sort + ".");
  // Any dir other than asc, including none, sorts descending.
  const bool ascending = http::query_text(req.query, "dir") == "asc";
  // Offset defaults to 0 and limit to 25, with limit at most 500.
  const std::size_t offset = std::size_t(bounded(req, "offset", 0, 999999999)), limit = std::size_t(bounded(req, "limit", 25, 500));
  const std::size_t end = std::min(rows.size(), offset + limit);
  // Only the first offset+limit rows are put in order: 10,000 rows with offset 50 and limit 25
  // sort just the best 75, and the rest stay unsorted.
  if (offset < end) std::partial_sort(rows.begin(), rows.begin() + std::ptrdiff_t(end), rows.end(), row_order(sort, ascending, scope, names));

  Json games = Json::array();
  // Both ends are capped at rows.size(), so an offset past the end gives an empty page while total
  // still counts every row.
  std::vector<GameAt> page(rows.begin() + std::ptrdiff_t(std::min(offset, rows.size())), rows.begin() + std::ptrdiff_t(std::max(end, std::min(offset, rows.size()))));
  // Trees are read only for the page's games.
  const auto steps = steps_at(c, page, pos.hash());
  for (const GameAt& g : page) {
    Json row = game_json(g.game, scope);
    // A date that date_text cannot render becomes null.
    row["gameDate"] = date_text(g.game.facts().date) ? Json(*date_text(g.game.facts().date)) : Json();
    const auto san = names.san(g.move);
    row["nextSan"] = san ? Json(*san) : Json();
    const auto step = steps.find(g.game.facts().id);
    // A game without a step falls back to the queried position's own move number and side to move.
    row["nextNumber"] = step != steps.end() ? step->second.moveNumber : pos.fullmove_number();
    row["nextIsWhite"] = step != steps.end() ? step->second.whiteToMove : pos.side_to_move() == White;
    games.push_back(std::move(row));
  }
  // total counts every matching game, not just the page.
  return {{"games", std::move(games)}, {"total", rows.size()}, {"partial", false}};
}

Scope repertoire_scope(const std::vector<UsedCollection>& found) {
  Scope scope;
  for (const auto& used : found) scope.collections.push_back(used.id), scope.names[used.id] = used.name;
  // Repertoire lookups count visits inside side lines too.
  scope.filters.anyLine = true;
  return scope;
}

Json repertoire_json(const std::vector<const CollectionIndex*>& indexes, const std::vector<UsedCollection>& found, const Scope& scope,
                     const Position& pos) {
  const MoveNames names(pos);
  Json out = Json::array();
  for (const CollectionIndex* index : indexes) {
    // One index at a time, so each collection's games stay grouped, with one row per distinct move
    // a game plays from here.
    const auto games = games_at({index}, pos.hash(), scope.filters, true);
    if (games.empty()) continue;
    Json rows = Json::array();
    for (const GameAt& g : games) {
      Json row = game_json(g.game, scope);
      const auto san = names.san(g.move);
      row["moveSan"] = san ? Json(*san) : Json();
      row["year"] = number_or_null(g.game.facts().year());
      rows.push_back(std::move(row));
    }
    // Relies on every index belonging to a collection in found, which holds because the scope
    // lists only those collections.
    const auto& used = *std::find_if(found.begin(), found.end(), [&](const UsedCollection& u) { return u.id == index->collection(); });
    out.push_back({{"id", std::to_string(used.id)},
                   {"name", used.name},
                   {"shortName", used.shortName ? Json(*used.shortName) : Json()},
                   {"isRepertoireWhite", used.kind.repertoireWhite},
                   {"isRepertoireBlack", used.kind.repertoireBlack},
                   {"isModel", used.kind.model},
                   {"games", std::move(rows)}});
  }
  return out;
}

// What else the answer shows of each collection: the caller's flags and the short name.
std::string kinds_key(const std::vector<UsedCollection>& found) {
  // Example: collection 7 used as White repertoire and as model, with no short name, adds "7wm:|".
  std::string key;
  for (const auto& used : found)
    key += std::to_string(used.id) + (used.kind.repertoireWhite ? "w" : "") + (used.kind.repertoireBlack ? "b" : "") +
           (used.kind.model ? "m" : "") + ":" + used.shortName.value_or("") + "|";
  return key;
}

// Everything an answer depends on: the position, each collection's state and name, the filters.
std::string cache_key(const Position& pos, const std::vector<const CollectionIndex*>& indexes, const Scope& scope, const http::Request& req) {
  // The FEN itself stays out of the key; the hash and the side to move stand for the position.
  std::string key = std::to_string(pos.hash());
  key += pos.side_to_move() == White ? 'w' : 'b';
  const auto part = [&key](std::initializer_list<std::string_view> items) {
    key += '|';
    for (std::string_view item : items) key += item;
  };
  for (const CollectionIndex* index : indexes)
    part({std::to_string(index->collection()), ":", std::to_string(index->seq), ":", scope.names.at(index->collection())});
  // Every query field except fen goes in, so any filter or paging field changes the key.
  for (const auto& [name, value] : req.query)
    if (name != "fen") part({name, "=", value});
  // The scope's player spellings go in as well as the raw query fields.
  for (const auto& player : scope.filters.players) part({"player=", player});
  return key;
}

}  // namespace

void add_routes(app::App& app) {
  // The start position and the first moves are asked for all the time.
  auto cache = std::make_shared<AnswerCache>(512);
  app.router.add("GET", "/api/positions/stats", [&app, cache](http::Request& req) {
    const Position pos = position_param(req);
    http::Response response;
    // The body is already JSON text, from the cache or freshly dumped, so it is set directly.
    response.body = app.db.read([&](db::Connection& c) {
      const auto user = auth::authenticate(app, c, req).id;
      const Scope scope = scope_of(c, user, req);
      std::string body;
      app.positions->read(c, scope.collections, [&](const std::vector<const CollectionIndex*>& indexes) {
        // The key is built inside read, after the indexes are brought up to date, so it carries
        // their current seq.
        const std::string key = cache_key(pos, indexes, scope, req);
        if (auto cached = cache->get(key)) {
          body = std::move(*cached);
          return;
        }
        const PositionStats stats = position_stats(indexes, pos.hash(), pos.side_to_move() == White, scope.filters);
        // error_handler_t::replace puts replacement characters for invalid UTF-8 in names instead
        // of throwing.
        body = stats_json(stats, MoveNames(pos), scope).dump(-1, ' ', false, Json::error_handler_t::replace);
        cache->put(key, body);
      });
      return body;
    });
    return response;
  });

  app.router.add("GET", "/api/positions/games", [&app](http::Request& req) {
    const Position pos = position_param(req);
    return http::Response::json(app.db.read([&](db::Connection& c) {
      const auto user = auth::authenticate(app, c, req).id;
      Scope scope = scope_of(c, user, req);
      // The games list counts main-line visits only, whatever the scope's filters say.
      scope.filters.anyLine = false;
      Json out;
      app.positions->read(c, scope.collections, [&](const std::vector<const CollectionIndex*>& indexes) {
        auto rows = games_at(indexes, pos.hash(), scope.filters);
        // games_page runs inside read because rows point into the indexes; steps_at reuses the
        // same connection.
        out = games_page(c, req, rows, scope, pos);
      });
      return out;
    }));
  });

  // Boards beside a repertoire ask the same few positions again and again; the start position
  // alone lists every game, which takes far longer to write out than to find.
  auto repertoire_cache = std::make_shared<AnswerCache>(64);
  app.router.add("GET", "/api/positions/repertoire", [&app, repertoire_cache](http::Request& req) {
    const Position pos = position_param(req);
    http::Response response;
    response.body = app.db.read([&](db::Connection& c) {
      // Only the caller's collections with one of these three uses are looked at.
      const auto found = collections_for(c, auth::authenticate(app, c, req).id, {"repertoire_white", "repertoire_black", "model"});
      const Scope scope = repertoire_scope(found);
      std::string body;
      app.positions->read(c, scope.collections, [&](const std::vector<const CollectionIndex*>& indexes) {
        // The flags are the caller's own (their uses), so they are part of the question.
        const std::string key = "repertoire|" + kinds_key(found) + cache_key(pos, indexes, scope, req);
        // The repertoire answer has its own cache, and its keys start with "repertoire|".
        if (auto cached = repertoire_cache->get(key)) {
          body = std::move(*cached);
          return;
        }
        body = repertoire_json(indexes, found, scope, pos).dump(-1, ' ', false, Json::error_handler_t::replace);
        repertoire_cache->put(key, body);
      });
      return body;
    });
    return response;
  });

  app.router.add("POST", "/api/collections/{id}/duck-rebuild", [&app](http::Request& req) {
    const std::int64_t id = collections::path_id(req.params.at("id"));
    // Only an admin of the collection may rebuild; the check runs in its own read, and the rebuild
    // runs after that read ends, as heavy work.
    app.db.read([&](db::Connection& c) { collections::require_role(c, auth::authenticate(app, c, req).id, id, collections::Role::Admin); });
    const std::size_t games = app.positions->rebuild(id);
    // Answers with the number of games the rebuilt index holds; duckDisabled is always false.
    return http::Response::json({{"games", games}, {"duckDisabled", false}});
  }, http::Work::Heavy);
}

}  // namespace qm::positions
