/*
 * Builds the JSON header of one game from one query. The query joins the game, its collection, the
 * caller's access and settings rows, and any version row whose copy is this game. Result columns
 * are read by position, so the SELECT order and the indexes below must change together.
 */
#include "games/header_record.hpp"

#include "collections/record.hpp"
#include "collections/uses.hpp"

namespace qm::games {

namespace {

constexpr const char* HeaderQuery = R"(
SELECT g.id, g.collection_id, g.white, g.black, g.white_elo, g.black_elo, g.event, g.site, g.round, g.game_date, g.result,
       g.eco, g.opening, g.variation, g.annotator, g.time_control, g.game_type, g.ply_count, g.starting_fen, g.starting_comment,
       c.name, c.short_name, array_to_json(c.uses)::text, coalesce(array_to_json(s.my_uses)::text, '[]'), c.history_year,
       coalesce(a.role, 'reader'), g.source_file,
       to_char(g.imported_at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'),
       v.id, v.game_id, to_char(v.state_at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'), v.kind, v.user_id = $2
  FROM games g
  JOIN collections c ON c.id = g.collection_id
  LEFT JOIN collection_access a ON a.collection_id = c.id AND a.user_id = $2
  LEFT JOIN collection_user_settings s ON s.collection_id = c.id AND s.user_id = $2
  LEFT JOIN game_versions v ON v.copy_id = g.id
 WHERE g.id = $1
)";

}  // namespace

http::Json header_record(db::Connection& c, std::int64_t game_id, std::optional<std::int64_t> user_id) {
  // Without a user, $2 is null, so no user join matches: role falls back to "reader", my_uses to
  // "[]", and mine comes out false.
  auto r = c.exec(HeaderQuery, {std::to_string(game_id), user_id ? db::Param(std::to_string(*user_id)) : std::nullopt});
  if (!r.rows()) http::fail(404, "not_found", "The game does not exist.");
  // An SQL null becomes a JSON null.
  auto text = [&](int col) { return r.null(0, col) ? http::Json() : http::Json(r.text(0, col)); };
  auto number = [&](int col) { return r.null(0, col) ? http::Json() : http::Json(r.int64(0, col)); };
  const auto defined = collections::text_list(r.text(0, 22)), own = collections::text_list(r.text(0, 23));
  // With a user, the caller's own uses are passed with the collection's to effective_uses; without
  // one, only the collection's uses decide the kind.
  const collections::Kind kind = collections::kind_of(user_id ? collections::effective_uses(defined, own) : defined);
  // The FIDE and player ids are always null here. moveCount is (ply_count + 1) / 2, so 5 plies
  // give 3 and 4 give 2. snapshot is null unless a version row joined.
  return {
      {"id", r.text(0, 0)},
      {"databaseId", r.text(0, 1)},
      {"white", text(2)},
      {"black", text(3)},
      {"whiteElo", number(4)},
      {"blackElo", number(5)},
      {"whiteFideId", nullptr},
      {"blackFideId", nullptr},
      {"whitePlayerId", nullptr},
      {"blackPlayerId", nullptr},
      {"event", text(6)},
      {"site", text(7)},
      {"round", text(8)},
      {"gameDate", text(9)},
      {"result", text(10)},
      {"eco", text(11)},
      {"opening", text(12)},
      {"variation", text(13)},
      {"annotator", text(14)},
      {"timeControl", text(15)},
      {"gameType", text(16)},
      {"moveCount", (r.int64(0, 17) + 1) / 2},
      {"startingFen", text(18)},
      {"startingComment", text(19)},
      {"sourceFile", text(26)},
      {"importedAt", text(27)},
      {"role", r.text(0, 25)},
      {"databaseName", text(20)},
      {"databaseShortName", text(21)},
      {"isRepertoireWhite", kind.repertoireWhite},
      {"isRepertoireBlack", kind.repertoireBlack},
      {"isReference", kind.reference},
      {"isMyGames", kind.myGames},
      {"isModel", kind.model},
      {"historyYear", number(24)},
      {"snapshot", r.null(0, 28) ? http::Json() : http::Json{{"id", r.text(0, 28)}, {"sourceGameId", text(29)}, {"stateAt", r.text(0, 30)},
                                                             {"kind", r.text(0, 31)}, {"mine", !r.null(0, 32) && r.boolean(0, 32)}}},
  };
}

}  // namespace qm::games
