/*
 * Reads player records from the players and player_aliases tables and turns them into Record
 * values and answer JSON. load_record and record_by_fide select the same fixed column list and
 * hand the result to record_of, which takes the first row and adds the aliases in id order.
 * search_records first narrows in SQL, by FIDE id prefix or by the longest word of the query, and
 * then keeps only the rows whose name or an alias passes name_has_words, in order of standard
 * rating.
 */
#include "players/records.hpp"

#include <algorithm>

#include "collections/game_list_query.hpp"
#include "players/name_rule.hpp"

namespace qm::players {

namespace {

// The order is fixed: record_json and record_of read by position (0 id through 9 blitz rating),
// and search_records appends an aliases column as index 10.
constexpr const char* Columns =
    "p.id, p.name, p.title, p.women_title, p.federation, p.birth_year, p.fide_id, p.standard_elo, p.rapid_elo, p.blitz_elo";

// NULL columns answer as JSON null; text columns such as fide_id are answered as strings, numeric
// ones through int64.
http::Json opt_text(const db::Result& r, int i, int col) { return r.null(i, col) ? http::Json() : http::Json(r.text(i, col)); }
http::Json opt_number(const db::Result& r, int i, int col) { return r.null(i, col) ? http::Json() : http::Json(r.int64(i, col)); }

http::Json record_json(const db::Result& r, int i) {
  return {{"id", r.text(i, 0)},
          {"name", r.text(i, 1)},
          {"title", opt_text(r, i, 2)},
          {"womenTitle", opt_text(r, i, 3)},
          {"federation", opt_text(r, i, 4)},
          {"birthYear", opt_number(r, i, 5)},
          {"fideId", opt_text(r, i, 6)},
          {"standardElo", opt_number(r, i, 7)},
          {"rapidElo", opt_number(r, i, 8)},
          {"blitzElo", opt_number(r, i, 9)}};
}

// Only row 0 is read. names starts with the record's own name and then gains each alias in id
// order, which is also the spelling list record_games filters by.
Record record_of(db::Connection& c, const db::Result& r) {
  Record rec{r.int64(0, 0), r.text(0, 1), r.null(0, 6) ? std::nullopt : std::optional(r.int64(0, 6)), record_json(r, 0), {r.text(0, 1)}};
  const auto a = c.exec("SELECT id, alias, source FROM player_aliases WHERE player_id = $1 ORDER BY id", {std::to_string(rec.id)});
  http::Json aliases = http::Json::array();
  for (int i = 0; i < a.rows(); ++i) {
    aliases.push_back({{"id", a.text(i, 0)}, {"alias", a.text(i, 1)}, {"source", a.text(i, 2)}});
    rec.names.push_back(a.text(i, 1));
  }
  rec.json["aliases"] = std::move(aliases);
  return rec;
}

}  // namespace

Record load_record(db::Connection& c, std::int64_t id) {
  // Ends the request with 404 when no row matches; on success record_of issues a second query for
  // the aliases.
  const auto r = c.exec(std::string("SELECT ") + Columns + " FROM players p WHERE p.id = $1", {std::to_string(id)});
  if (!r.rows()) http::fail(404, "not_found", "Player not found.");
  return record_of(c, r);
}

std::optional<Record> record_by_fide(db::Connection& c, std::int64_t fide_id) {
  const auto r = c.exec(std::string("SELECT ") + Columns + " FROM players p WHERE p.fide_id = $1", {std::to_string(fide_id)});
  if (!r.rows()) return std::nullopt;
  return record_of(c, r);
}

http::Json search_records(db::Connection& c, const std::string& query, int limit) {
  http::Json out = http::Json::array();
  const std::string folded = fold_name_text(query);
  if (folded.empty()) return out;
  // A query made only of digits switches the SQL to a FIDE id prefix match and skips the name rule
  // below. An empty query never gets here, because its folded form is empty.
  const bool digits = std::all_of(query.begin(), query.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  // The database narrows by the longest word; the rule decides.
  std::string word;
  // Splits the folded text on space, comma and hyphen and keeps the longest piece; ties keep the
  // first. With folded text "ab cde", "ab" (2) is replaced by "cde" (3). Letting at reach size()
  // lets the last piece be measured; at = end + 1 then passes size() and ends the loop.
  for (std::size_t at = 0; at <= folded.size();) {
    const std::size_t end = std::min(folded.find_first_of(" ,-", at), folded.size());
    if (end - at > word.size()) word = folded.substr(at, end - at);
    at = end + 1;
  }
  // Rows come back by standard rating, highest first with unrated last, then by id, and at most
  // 2000 candidates reach the name rule below. Both inputs are LIKE-escaped, so % or _ in the
  // query match literally.
  const auto r = c.exec(std::string("SELECT ") + Columns +
                            ", coalesce((SELECT json_agg(alias) FROM player_aliases a WHERE a.player_id = p.id), '[]')::text FROM players p "
                            "WHERE ($2 AND p.fide_id::text LIKE $1 || '%') OR (NOT $2 AND (qm_fold(p.name) LIKE '%' || qm_fold($3) || '%' OR EXISTS "
                            "(SELECT 1 FROM player_aliases a WHERE a.player_id = p.id AND qm_fold(a.alias) LIKE '%' || qm_fold($3) || '%'))) "
                            "ORDER BY p.standard_elo DESC NULLS LAST, p.id LIMIT 2000",
                        {collections::like_escape(query), digits ? "true" : "false", collections::like_escape(word)});
  // Stops as soon as limit rows are kept. For a name query a row passes on its own name or on the
  // first alias that passes, taken from the JSON array text in column 10.
  for (int i = 0; i < r.rows() && int(out.size()) < limit; ++i) {
    bool found = digits || name_has_words(r.text(i, 1), query);
    for (const auto& alias : http::Json::parse(r.text(i, 10)))
      if (!found) found = name_has_words(alias.get<std::string>(), query);
    if (!found) continue;
    http::Json row = record_json(r, i);
    out.push_back({{"id", row["id"]}, {"name", row["name"]}, {"title", row["title"]}, {"federation", row["federation"]},
                   {"fideId", row["fideId"]}, {"standardElo", row["standardElo"]}, {"birthYear", row["birthYear"]}});
  }
  return out;
}

}  // namespace qm::players
