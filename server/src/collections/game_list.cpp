#include "collections/game_list.hpp"
#include "collections/game_rows.hpp"

#include <algorithm>

namespace qm::collections {

const char* const GameRowColumns =
    "id, collection_id, white, white_elo, black, black_elo, result, event, round, site, game_date, eco, opening, game_type, "
    "ply_count, variant_move_count, has_comments, to_char(deleted_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')";

namespace {

constexpr std::int64_t FewMatches = 5000;
// Counting every match of a common name in a million games costs more than the page itself; past
// this many the list says "at least" and the pager stops here, which asks for a narrower search.
constexpr std::int64_t CountCap = 10000;

http::Json text_or_null(const db::Result& r, int i, int col) {
  auto v = r.opt_text(i, col);
  return v ? http::Json(*v) : http::Json();
}

http::Json int_or_null(const db::Result& r, int i, int col) {
  auto v = r.opt_int64(i, col);
  return v ? http::Json(*v) : http::Json();
}

// What a sort column holds for a game without a value: none, or a date whose year is unknown
// (':' sorts right after the digits).
std::optional<std::string> missing_values(const std::string& sort_by) {
  if (sort_by == "gameDate") return "game_date IS NULL OR game_date >= ':'";
  const auto column = sort_column(sort_by);
  if (!column || *column == "id" || *column == "ply_count" || *column == "has_comments") return std::nullopt;
  return *column + " IS NULL";
}

}  // namespace

// The move count is in full moves, as in the game's header; the column keeps plies.
http::Json game_row_json(const db::Result& r, int i) {
  return {
      {"id", r.text(i, 0)},          {"databaseId", r.text(i, 1)},        {"white", text_or_null(r, i, 2)},
      {"whiteElo", int_or_null(r, i, 3)}, {"whitePlayerId", nullptr},     {"black", text_or_null(r, i, 4)},
      {"blackElo", int_or_null(r, i, 5)}, {"blackPlayerId", nullptr},     {"result", text_or_null(r, i, 6)},
      {"event", text_or_null(r, i, 7)},   {"round", text_or_null(r, i, 8)}, {"site", text_or_null(r, i, 9)},
      {"gameDate", text_or_null(r, i, 10)}, {"eco", text_or_null(r, i, 11)}, {"opening", text_or_null(r, i, 12)},
      {"gameType", text_or_null(r, i, 13)}, {"moveCount", (r.int64(i, 14) + 1) / 2}, {"variantMoveCount", r.int64(i, 15)},
      {"hasComments", r.boolean(i, 16)},  {"tags", http::Json::array()},  {"deletedAt", text_or_null(r, i, 17)},
  };
}

std::string stored_order_by(db::Connection& c, std::int64_t collection_id) {
  auto stored = c.exec("SELECT sort_by, sort_dir FROM collections WHERE id = $1", {std::to_string(collection_id)});
  return order_by(stored.opt_text(0, 0).value_or("gameDate"), stored.opt_text(0, 1).value_or("desc"));
}

http::Json list_games(db::Connection& c, std::int64_t collection_id, const GameListQuery& q) {
  auto stored = c.exec("SELECT sort_by, sort_dir, game_count, model_collection_id FROM collections WHERE id = $1", {std::to_string(collection_id)});
  std::vector<db::Param> params{std::to_string(collection_id)};
  auto param = [&](const std::string& value) {
    params.push_back(value);
    std::string placeholder = "$";
    return placeholder += std::to_string(params.size());
  };

  std::string where = "collection_id = $1";
  if (q.deleted == DeletedFilter::Hide) where += " AND deleted_at IS NULL";
  if (q.deleted == DeletedFilter::Only) where += " AND deleted_at IS NOT NULL";
  for (const auto& w : q.words) where += " AND search_text LIKE '%' || qm_fold(" + param(like_escape(w)) + ") || '%'";
  if (q.eco) where += " AND eco LIKE " + param(like_escape(*q.eco) + "%");
  if (q.result) where += " AND result = " + param(*q.result);
  if (q.gameType) where += " AND game_type = " + param(*q.gameType);
  if (q.tagId) where += " AND move_tags @> ARRAY[" + param(std::to_string(*q.tagId)) + "::bigint]";
  if (q.gameIds) where += " AND id = ANY(" + param(id_array(*q.gameIds)) + "::bigint[])";
  if (q.minElo) {
    std::string p = param(std::to_string(*q.minElo));
    where += " AND white_elo >= " + p + "::integer AND black_elo >= " + p + "::integer";
  }
  if (q.kind == KindFilter::Analyses) where += " AND white_elo IS NULL AND black_elo IS NULL";
  if (q.kind == KindFilter::Rated) where += " AND (white_elo IS NOT NULL OR black_elo IS NOT NULL)";

  // Ids from a position index are of live games only.
  std::int64_t total = q.unfiltered() ? stored.int64(0, 2)
                       : q.ids_alone() ? std::int64_t(q.gameIds->size())
                                      : c.exec("SELECT count(*) FROM (SELECT 1 FROM games WHERE " + where + " LIMIT " + std::to_string(CountCap + 1) + ") hits", params).int64(0, 0);
  const bool capped = total > CountCap;
  total = std::min(total, CountCap);
  std::int64_t pages = std::max<std::int64_t>(1, (total + q.limit - 1) / q.limit);
  std::int64_t page = std::min<std::int64_t>(q.page, pages);

  // Stored order unless the caller chose one; the date, newest first, when neither did.
  std::string sort_by = q.sortBy.value_or(stored.opt_text(0, 0).value_or("gameDate"));
  std::string dir = q.sortDir.value_or(q.sortBy ? "desc" : stored.opt_text(0, 1).value_or("desc"));
  std::string order = order_by(sort_by, dir);

  // With few matches, walking a sort index and filtering would read most of the collection;
  // gathering the matches first and sorting them is cheaper. Many matches fill a page quickly either way.
  const bool gathered = !q.unfiltered() && total <= FewMatches;
  const auto rows = [&](const std::string& also) {
    const std::string select = std::string("SELECT ") + GameRowColumns + " FROM games WHERE " + where;
    return gathered ? "WITH hits AS MATERIALIZED (" + select + ") SELECT * FROM hits WHERE (" + also + ")" : select + " AND (" + also + ")";
  };
  const std::int64_t offset = (page - 1) * q.limit;
  http::Json games = http::Json::array();
  const auto take = [&](const db::Result& r) {
    for (int i = 0; i < r.rows(); ++i) games.push_back(game_row_json(r, i));
    return r.rows();
  };
  const auto missing = missing_values(sort_by);
  if (dir != "desc" || !missing) {
    take(c.exec(rows("true") + " ORDER BY " + order + " LIMIT " + std::to_string(q.limit) + " OFFSET " + std::to_string(offset), params));
  } else {
    // Newest or highest first, and games without a value after them all: each part walks the
    // sort index on its own, the known values downwards, then the rest newest first.
    const int known = take(c.exec(rows("NOT (" + *missing + ")") + " ORDER BY " + order + " LIMIT " + std::to_string(q.limit) + " OFFSET " +
                                      std::to_string(offset),
                                  params));
    if (known < q.limit) {
      const std::int64_t known_total =
          known > 0 ? offset + known : c.exec("SELECT count(*) FROM (" + rows("NOT (" + *missing + ")") + ") known", params).int64(0, 0);
      take(c.exec(rows(*missing) + " ORDER BY id DESC LIMIT " + std::to_string(q.limit - known) + " OFFSET " + std::to_string(offset + known - known_total),
                  params));
    }
  }
  auto model = stored.opt_text(0, 3);
  return {{"games", games}, {"total", total}, {"totalCapped", capped}, {"page", page}, {"limit", q.limit}, {"pages", pages},
          {"linkedModelId", model ? http::Json(*model) : http::Json()}};
}

}  // namespace qm::collections
