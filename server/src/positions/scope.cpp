/*
 * Turns a request's query into the collections a position question covers and the filters for
 * their games. scope_of takes the collections from the first of databaseIds, player, or
 * myGames/referenceOnly that is present, checking read access on each named id, then fills the
 * filters from the remaining parameters whichever branch ran. collections_for and
 * player_collections share one SQL query that matches each collection's effective uses against a
 * list, either kept or inverted. The parameter helpers end the request with a 400 on a value they
 * do not accept.
 */
#include "positions/scope.hpp"

#include "collections/access.hpp"
#include "collections/game_rows.hpp"
#include "http/query_fields.hpp"
#include "http/url.hpp"

namespace qm::positions {

namespace {

// out.size() > 1 tells whether an item is already in, so {"a","b"} gives {a,b} with no leading
// comma, and an empty list gives {}.
std::string text_array(const std::vector<std::string>& items) {
  std::string out = "{";
  for (const auto& item : items) out += (out.size() > 1 ? "," : "") + item;  // use names: nothing to quote
  return out + "}";
}

// An absent parameter gives 0; present text goes through whole_number with the range 0..max.
int int_param(const http::Request& req, const char* name, int max) {
  const auto text = http::query_text(req.query, name);
  return text ? http::whole_number(*text, name, 0, max) : 0;
}

// Only the exact text "true" sets the flag; "1" or "TRUE" count as false.
bool flag(const http::Request& req, const char* name) { return http::query_text(req.query, name) == "true"; }

Side side_param(const http::Request& req, const char* name) {
  const auto text = http::query_text(req.query, name);
  // Absent and "both" both mean no side restriction.
  if (!text || text == "both") return Side::Both;
  if (text == "white") return Side::White;
  if (text == "black") return Side::Black;
  http::fail(400, "bad_request", std::string("'") + name + "' must be \"white\" or \"black\".");
}

std::optional<std::vector<Speed>> speeds_param(const http::Request& req) {
  const auto text = http::query_text(req.query, "gameType");
  // Absent gives std::nullopt, which stays distinct from a list of speeds.
  if (!text) return std::nullopt;
  std::vector<Speed> speeds;
  for (std::string_view name : http::comma_list(*text)) {
    if (name == "classical") speeds.push_back(Speed::Classical);
    else if (name == "rapid") speeds.push_back(Speed::Rapid);
    else if (name == "blitz") speeds.push_back(Speed::Blitz);
    else http::fail(400, "bad_request", "'gameType' takes \"classical\", \"rapid\" and \"blitz\", separated by commas.");
  }
  return speeds;
}

}  // namespace

namespace {

// The user's collections outside the Library whose effective uses meet `uses` (or, with `except`,
// do not), by id.
std::vector<UsedCollection> collections_by_uses(db::Connection& c, std::int64_t user_id, const std::vector<std::string>& uses, bool except,
                                                bool active_only) {
  // The LATERAL subquery picks the user's my_uses when that array is non-empty, else the
  // collection's own uses; && is array overlap, so one shared use is enough. A missing settings
  // row counts as active through coalesce, and passing false as $3 admits switched-off collections
  // too.
  const auto r = c.exec(
      std::string("SELECT c.id, c.name, c.short_name, array_to_json(u.uses)::text FROM collections c "
                  "JOIN collection_access a ON a.collection_id = c.id AND a.user_id = $1 "
                  "LEFT JOIN collection_user_settings s ON s.collection_id = c.id AND s.user_id = $1 "
                  "CROSS JOIN LATERAL (SELECT CASE WHEN cardinality(s.my_uses) > 0 THEN s.my_uses ELSE c.uses END AS uses) u WHERE ") +
          (except ? "NOT " : "") + "(u.uses && $2::text[]) AND (coalesce(s.is_active, true) OR NOT $3) AND c.history_year IS NULL ORDER BY c.id",
      {std::to_string(user_id), text_array(uses), active_only ? "true" : "false"});
  std::vector<UsedCollection> out;
  // The effective uses come back as JSON text and are parsed into strings so that kind_of can
  // derive the Kind.
  for (int i = 0; i < r.rows(); ++i)
    out.push_back({r.int64(i, 0), r.text(i, 1), r.opt_text(i, 2), collections::kind_of(http::Json::parse(r.text(i, 3)).get<std::vector<std::string>>())});
  return out;
}

}  // namespace

std::vector<UsedCollection> collections_for(db::Connection& c, std::int64_t user_id, const std::vector<std::string>& uses, bool active_only) {
  return collections_by_uses(c, user_id, uses, false, active_only);
}

std::vector<UsedCollection> player_collections(db::Connection& c, std::int64_t user_id) {
  // Inverted match, active only: a collection is kept only when its effective uses share none of
  // these eight.
  return collections_by_uses(c, user_id, {"repertoire_white", "repertoire_black", "training", "calculation", "tactics", "strategy", "endgames", "lesson"},
                             true, true);
}

Scope scope_of(db::Connection& c, std::int64_t user_id, const http::Request& req) {
  Scope scope;
  Filters& f = scope.filters;
  // Every id is parsed and checked for Reader access before being added, so one bad or unreadable
  // id fails the whole request.
  if (const auto ids = http::query_text(req.query, "databaseIds")) {
    for (std::string_view text : http::comma_list(*ids)) {
      const auto id = collections::parse_id(std::string(text));
      if (!id) http::fail(400, "bad_request", "'databaseIds' must be collection ids separated by commas.");
      collections::require_role(c, user_id, *id, collections::Role::Reader);
      scope.collections.push_back(*id);
    }
    // Names come from a single query; an id with no row simply gets no entry in names.
    const auto r = c.exec("SELECT id, name FROM collections WHERE id = ANY($1::bigint[])", {collections::id_array(scope.collections)});
    for (int i = 0; i < r.rows(); ++i) scope.names[r.int64(i, 0)] = r.text(i, 1);
    // anyLine is read only for an explicit databaseIds scope.
    f.anyLine = flag(req, "anyLine");
  } else if (http::query_text(req.query, "player")) {
    // A player's games are wherever the user reads games: the same scope as their summary.
    for (auto& used : player_collections(c, user_id)) {
      scope.collections.push_back(used.id);
      scope.names[used.id] = std::move(used.name);
    }
  } else if (flag(req, "myGames") || flag(req, "referenceOnly")) {
    // When both flags are set, myGames wins and reference collections are left out.
    for (auto& used : collections_for(c, user_id, {flag(req, "myGames") ? "my_games" : "reference"})) {
      scope.collections.push_back(used.id);
      scope.names[used.id] = std::move(used.name);
    }
  } else {
    http::fail(400, "bad_request", "Say which games to look in: referenceOnly, myGames or databaseIds.");
  }
  // player is read as every repeated value from the raw query string, unlike the single-value
  // helpers.
  f.players = http::query_values(req.query_string, "player");
  f.playerSide = side_param(req, "playerColor");
  f.sinceYear = int_param(req, "sinceYear", 9999);
  f.minElo = int_param(req, "minElo", 4000);
  f.speeds = speeds_param(req);
  // Cut to 80 bytes of the text, not 80 characters.
  f.playerSearch = http::query_text(req.query, "playerSearch").value_or("").substr(0, 80);
  f.searchSide = side_param(req, "playerSearchColor");
  return scope;
}

}  // namespace qm::positions
