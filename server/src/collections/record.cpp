/*
 * Builds the JSON record of each collection as one user sees it, from a single query that joins
 * the collection, the caller's access row, their settings, the linked model collection and the
 * owner. `record_query` yields 24 columns in a fixed order, and `record` reads them back by
 * position, so both must change together. The three public readers add an ORDER BY or a WHERE
 * clause to the same query, with the user id always bound as $1. Kind flags come from the user's
 * own uses when they set any, else from the collection's defined uses.
 */
#include "collections/record.hpp"

#include "collections/uses.hpp"

namespace qm::collections {

namespace {

// The caller's record of every collection they have a role on; `access_join` "LEFT JOIN" lists the others too.
std::string record_query(const char* access_join = "JOIN") {
  // The text ends after the last JOIN, so callers can append a WHERE or an ORDER BY directly. Only
  // the caller's own tags are listed, sorted case-insensitively. An empty my_uses becomes '[]',
  // and is_active defaults to true when the user has no settings row.
  return std::string(R"(
SELECT c.id, c.sync_id, c.name, c.short_name, c.description, c.image_path,
       array_to_json(c.uses)::text, coalesce(array_to_json(s.my_uses)::text, '[]'),
       coalesce(s.is_starred, false), coalesce(s.training_enabled, false), coalesce(s.is_active, true),
       c.allow_external_duplicates, a.role, c.game_count,
       to_char(c.created_at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'),
       (SELECT coalesce(json_agg(json_build_object('id', t.id::text, 'name', t.name, 'color', t.color) ORDER BY lower(t.name)), '[]')
          FROM collection_tag_links l JOIN collection_tags t ON t.id = l.tag_id
         WHERE l.collection_id = c.id AND t.user_id = $1)::text,
       c.history_year, c.model_collection_id, m.name, m.short_name, c.sort_by, c.sort_dir, o.username, m.game_count
  FROM collections c
  )") + access_join + R"( collection_access a ON a.collection_id = c.id AND a.user_id = $1
  LEFT JOIN collection_user_settings s ON s.collection_id = c.id AND s.user_id = $1
  LEFT JOIN collections m ON m.id = c.model_collection_id
  LEFT JOIN users o ON o.id = c.owner_id
)";
}

// Returns JSON null for a NULL column, otherwise the column's text as a string. Numeric ids such
// as column 17 therefore come out as strings.
http::Json opt(const db::Result& r, int row, int col) {
  auto v = r.opt_text(row, col);
  return v ? http::Json(*v) : http::Json();
}

// Column indexes here follow the SELECT list: 6 and 7 are the defined and own uses, 15 is the tags
// JSON, 16 is history_year, and 23 is the model's game count. That last column is read out of
// order after 19 and is null-checked explicitly because it is an integer.
http::Json record(const db::Result& r, int i) {
  std::vector<std::string> defined = text_list(r.text(i, 6)), own = text_list(r.text(i, 7));
  Kind kind = kind_of(effective_uses(defined, own));
  auto year = r.opt_int64(i, 16);
  return {
      {"id", r.text(i, 0)},
      {"syncId", opt(r, i, 1)},
      {"name", r.text(i, 2)},
      {"shortName", r.text(i, 3)},
      {"description", r.text(i, 4)},
      {"imagePath", opt(r, i, 5)},
      {"isRepertoireWhite", kind.repertoireWhite},
      {"isRepertoireBlack", kind.repertoireBlack},
      {"isReference", kind.reference},
      {"isMyGames", kind.myGames},
      {"isModel", kind.model},
      {"category", kind.category ? http::Json(*kind.category) : http::Json()},
      {"uses", defined},
      {"myUses", own},
      {"isStarred", r.boolean(i, 8)},
      {"isTrainingEnabled", r.boolean(i, 9)},
      {"isActive", r.boolean(i, 10)},
      {"allowExternalDuplicates", r.boolean(i, 11)},
      {"role", opt(r, i, 12)},
      {"gameCount", r.int64(i, 13)},
      {"createdAt", r.text(i, 14)},
      {"tags", http::Json::parse(r.text(i, 15))},
      {"historyYear", year ? http::Json(*year) : http::Json()},
      {"modelDatabaseId", opt(r, i, 17)},
      {"modelName", opt(r, i, 18)},
      {"modelShortName", opt(r, i, 19)},
      {"modelGameCount", r.null(i, 23) ? http::Json() : http::Json(r.int64(i, 23))},
      {"sortBy", opt(r, i, 20)},
      {"sortDir", opt(r, i, 21)},
      {"ownerUsername", opt(r, i, 22)},
  };
}

}  // namespace

// With "LEFT JOIN", collections the admin has no access row on still appear, with a null role.
// Ties on the lowercased name fall back to the id, so the order is stable.
http::Json all_collections_json(db::Connection& c, std::int64_t admin_id) {
  auto r = c.exec(record_query("LEFT JOIN") + " ORDER BY lower(c.name), c.id", {std::to_string(admin_id)});
  http::Json out = http::Json::array();
  for (int i = 0; i < r.rows(); ++i) out.push_back(record(r, i));
  return out;
}

// Expects a JSON array of strings; other JSON makes the library's get throw.
std::vector<std::string> text_list(const std::string& json) {
  return http::Json::parse(json).get<std::vector<std::string>>();
}

std::string json_list(const std::vector<std::string>& items) {
  return http::Json(items).dump();
}

// The inner JOIN limits the list to collections the user holds a role on.
http::Json collections_json(db::Connection& c, std::int64_t user_id) {
  auto r = c.exec(record_query() + " ORDER BY coalesce(s.is_starred, false) DESC, lower(c.name), c.id", {std::to_string(user_id)});
  http::Json out = http::Json::array();
  for (int i = 0; i < r.rows(); ++i) out.push_back(record(r, i));
  return out;
}

// An unknown id and a collection the user has no role on both give no row, so both answer 404.
http::Json collection_json(db::Connection& c, std::int64_t user_id, std::int64_t collection_id) {
  auto r = c.exec(record_query() + " WHERE c.id = $2", {std::to_string(user_id), std::to_string(collection_id)});
  if (!r.rows()) http::fail(404, "not_found", "The collection does not exist.");
  return record(r, 0);
}

}  // namespace qm::collections
