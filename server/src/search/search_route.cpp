/*
 * Serves a game search over the collections the caller can read. parse_form checks and bounds the
 * query parameters. Then, in a read transaction, searched_collections picks the collections and a
 * WHERE clause is built with every value bound as a parameter. At most CountCap + 1 candidates are
 * fetched newest first and filtered by names_match, because the folded-text conditions only
 * narrow. The requested page of matches is read again with full game columns and its collection
 * name. The answer gives that page, the total of matches, whether the count hit the cap, and how
 * many collections hold matches.
 */
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "auth/session.hpp"
#include "collections/game_list.hpp"
#include "collections/game_list_query.hpp"
#include "collections/game_rows.hpp"
#include "http/query_fields.hpp"
#include "players/name_rule.hpp"
#include "search/routes.hpp"

namespace qm::search {

namespace {

// Past this many matches the count stops and says "more than".
constexpr int CountCap = 10000;
// The largest value accepted for `limit`.
constexpr int MaxPageSize = 100;

struct Form {
  std::string player, opponent, color, result, event, eco;
  std::optional<int> yearFrom, yearTo;
  bool annotated = false, withReference = false;
  int page = 1, limit = 50;
};

// An absent year gives nothing. A present one must be one to four digits, so any value from 0 to
// 9999 passes.
std::optional<int> year_field(const std::map<std::string, std::string>& query, const char* name) {
  const auto v = http::query_text(query, name);
  if (!v) return std::nullopt;
  if (v->empty() || v->size() > 4 || v->find_first_not_of("0123456789") != std::string::npos)
    http::fail(400, "bad_request", std::string("'") + name + "' must be a year of at most four digits.");
  return std::stoi(*v);
}

// Nine digits at most keeps std::stoi within int range before the 1 to max check. For example, "0"
// or a page above max answers 400.
int whole(const std::map<std::string, std::string>& query, const char* name, int fallback, int max) {
  const auto v = http::query_text(query, name);
  if (!v) return fallback;
  if (v->empty() || v->size() > 9 || v->find_first_not_of("0123456789") != std::string::npos || std::stoi(*v) < 1 || std::stoi(*v) > max)
    http::fail(400, "bad_request", std::string("'") + name + "' must be a whole number from 1 to " + std::to_string(max) + ".");
  return std::stoi(*v);
}

Form parse_form(const std::map<std::string, std::string>& query) {
  Form f;
  // An absent parameter reads as empty; a value over `max` characters answers 400.
  const auto text = [&](const char* name, std::size_t max) {
    std::string v = http::query_text(query, name).value_or("");
    if (v.size() > max) http::fail(400, "bad_request", std::string("'") + name + "' is too long.");
    return v;
  };
  f.player = text("player", 200), f.opponent = text("opponent", 200), f.event = text("event", 200);
  f.color = text("color", 10), f.result = text("result", 10), f.eco = text("eco", 3);
  // The ECO code is upper-cased, so "b20" finds games tagged B20.
  std::transform(f.eco.begin(), f.eco.end(), f.eco.begin(), ::toupper);
  if (!f.color.empty() && f.color != "white" && f.color != "black" && f.color != "any") http::fail(400, "bad_request", "'color' is white, black or any.");
  if (!f.result.empty() && f.result != "1-0" && f.result != "0-1" && f.result != "1/2-1/2") http::fail(400, "bad_request", "'result' is 1-0, 0-1 or 1/2-1/2.");
  f.yearFrom = year_field(query, "yearFrom"), f.yearTo = year_field(query, "yearTo");
  f.annotated = http::query_text(query, "annotated").value_or("") == "1";
  const std::string scope = text("scope", 10);
  if (!scope.empty() && scope != "mine" && scope != "all") http::fail(400, "bad_request", "'scope' is mine or all.");
  f.withReference = scope == "all";
  f.page = whole(query, "page", 1, 1000000), f.limit = whole(query, "limit", 50, MaxPageSize);
  const bool has_text = !f.player.empty() || !f.opponent.empty() || !f.event.empty();
  // Colour and scope are not criteria by themselves; at least one of the other fields must be
  // given.
  if (!has_text && f.eco.empty() && f.result.empty() && !f.yearFrom && !f.yearTo && !f.annotated)
    http::fail(400, "search_needs_criteria", "Give a player, an opponent, a tournament, an ECO code, a result, a year or ask for annotated games.");
  // The reference databases are large: a search there must name someone or something.
  if (f.withReference && !has_text) http::fail(400, "reference_needs_text", "reference_needs_text");
  return f;
}

// Collections searched: every one the caller reads but History copies; reference collections only
// when asked for, and then those of the active zone.
std::vector<std::int64_t> searched_collections(db::Connection& c, std::int64_t user, bool with_reference) {
  const db::Result r = c.exec(
      "SELECT c.id FROM collections c "
      "JOIN collection_access a ON a.collection_id = c.id AND a.user_id = $1 "
      "LEFT JOIN collection_user_settings s ON s.collection_id = c.id AND s.user_id = $1 "
      "CROSS JOIN LATERAL (SELECT CASE WHEN cardinality(s.my_uses) > 0 THEN s.my_uses ELSE c.uses END AS uses) u "
      "WHERE c.history_year IS NULL AND (NOT 'reference' = ANY(u.uses) OR ($2::boolean AND coalesce(s.is_active, true)))",
      {std::to_string(user), with_reference ? "true" : "false"});
  std::vector<std::int64_t> ids;
  for (int i = 0; i < r.rows(); ++i) ids.push_back(r.int64(i, 0));
  return ids;
}

// Splits on whitespace, so blank text gives no words and adds no condition.
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Whether the player and opponent named play on the sides the colour fixes.
bool names_match(const Form& f, const std::string& white, const std::string& black) {
  // An empty player or opponent matches anyone. With colour "any" or none, either seating of the
  // two names is accepted.
  const auto plays = [](const std::string& name, const std::string& query) { return query.empty() || players::name_has_words(name, query); };
  const bool as_white = plays(white, f.player) && plays(black, f.opponent);
  const bool as_black = plays(black, f.player) && plays(white, f.opponent);
  return f.color == "white" ? as_white : f.color == "black" ? as_black : as_white || as_black;
}

}  // namespace

void add_routes(app::App& app) {
  app.router.add("GET", "/api/search/games", [&app](http::Request& req) {
    const Form f = parse_form(req.query);
    return http::Response::json(app.db.read([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      const std::vector<std::int64_t> collections = searched_collections(c, user, f.withReference);
      std::vector<db::Param> params{collections::id_array(collections)};
      // Appends a value and returns its placeholder; $1 is already the collection array, so the
      // first call returns "$2".
      const auto param = [&](std::string v) {
        params.push_back(std::move(v));
        return "$" + std::to_string(params.size());
      };
      std::string where = "collection_id = ANY($1::bigint[]) AND deleted_at IS NULL";
      // Every name word must be in the folded header text: the index narrows, the name rule decides.
      for (const auto& w : words_of(f.player + " " + f.opponent))
        where += " AND search_text LIKE '%' || qm_fold(" + param(collections::like_escape(w)) + ") || '%'";
      // The folded header text holds the event too and is indexed: it narrows, the event decides.
      for (const auto& w : words_of(f.event)) {
        // The same placeholder serves both conditions, so one word binds once.
        const std::string p = param(collections::like_escape(w));
        where += " AND search_text LIKE '%' || qm_fold(" + p + ") || '%' AND qm_fold(coalesce(event, '')) LIKE '%' || qm_fold(" + p + ") || '%'";
      }
      // A prefix match: "B2" finds B20 to B29.
      if (!f.eco.empty()) where += " AND eco LIKE " + param(collections::like_escape(f.eco) + "%");
      if (!f.result.empty()) where += " AND result = " + param(f.result);
      // Years compared as the dates' text, so the date index serves; ':' sorts right after '9',
      // which keeps dates with an unknown year out.
      const auto year_text = [](int year) {
        // Zero-pads to four digits, so 800 becomes "0800" and compares correctly as text.
        std::string y = std::to_string(year);
        return std::string(4 - std::min<std::size_t>(4, y.size()), '0') + y;
      };
      // For example, yearFrom 1990 keeps dates from "1990" up to, but not including, ":".
      if (f.yearFrom) where += " AND game_date >= " + param(year_text(*f.yearFrom)) + " AND game_date < ':'";
      // yearTo 2000 keeps dates below "2001". For 9999 the bound is ":", since 10000 would not be
      // four characters.
      if (f.yearTo) where += " AND game_date < " + param(*f.yearTo >= 9999 ? ":" : year_text(*f.yearTo + 1));
      if (f.annotated) where += " AND (has_comments OR variant_move_count > 0)";
      // Newest first, undated last; candidates beyond the cap are not looked at.
      const std::string order = " ORDER BY (game_date IS NULL OR game_date !~ '^[0-9]{4}'), game_date DESC, id DESC";
      // Fetching one row beyond the cap is what lets `capped` be detected.
      const db::Result candidates = c.exec("SELECT id, collection_id, coalesce(white, ''), coalesce(black, '') FROM games WHERE " + where + order +
                                               " LIMIT " + std::to_string(CountCap + 1),
                                           params);
      std::vector<std::int64_t> matches;
      std::set<std::int64_t> holding;
      // Candidates that pass the SQL but fail names_match are dropped, and collecting stops at
      // CountCap matches.
      for (int i = 0; i < candidates.rows() && int(matches.size()) < CountCap; ++i) {
        if (!names_match(f, candidates.text(i, 2), candidates.text(i, 3))) continue;
        matches.push_back(candidates.int64(i, 0));
        holding.insert(candidates.int64(i, 1));
      }
      // `capped` depends on how many candidates came back, not on how many of them matched.
      const bool capped = candidates.rows() > CountCap;
      // Page 3 with limit 50 takes matches 100 to 149. A page past the end is empty and skips the
      // second query.
      const std::size_t from = std::size_t(f.page - 1) * std::size_t(f.limit);
      std::vector<std::int64_t> page(matches.begin() + std::ptrdiff_t(std::min(from, matches.size())),
                                     matches.begin() + std::ptrdiff_t(std::min(from + std::size_t(f.limit), matches.size())));
      http::Json games = http::Json::array();
      if (!page.empty()) {
        const db::Result rows = c.exec(std::string("SELECT ") + collections::GameRowColumns +
                                           ", (SELECT name FROM collections WHERE id = games.collection_id) FROM games WHERE id = ANY($1::bigint[])" + order,
                                       {collections::id_array(page)});
        for (int i = 0; i < rows.rows(); ++i) {
          http::Json row = collections::game_row_json(rows, i);
          // The collection name appended after GameRowColumns is read at index 18.
          row["collection"] = rows.text(i, 18);
          games.push_back(std::move(row));
        }
      }
      // "collections" counts the distinct collections across all matches, not only those on this
      // page.
      return http::Json{{"games", games}, {"total", matches.size()}, {"capped", capped}, {"collections", holding.size()}};
    }));
  });
}

}  // namespace qm::search
