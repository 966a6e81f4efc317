/*
 * Reads the game list's query-string map into a GameListQuery and answers 400 for malformed or
 * out-of-range values. It also supplies the helpers that turn sort choices and search text into
 * SQL pieces used by list_games. Keys that are absent keep the struct's defaults. As the tests
 * show, empty values such as search="" leave the query unfiltered.
 */
#include "collections/game_list_query.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "chess/fen_text.hpp"
#include "chess/position.hpp"
#include "collections/access.hpp"
#include "http/message.hpp"
#include "http/query_fields.hpp"

namespace qm::collections {

using http::query_text;
using http::whole_number;

// True when nothing narrows the live games, so the collection's stored game count can serve as the
// total. gameIds is not checked here: routes set it only when positionHash or repertoireId is set,
// and those are checked.
bool GameListQuery::unfiltered() const {
  return words.empty() && !eco && !result && !gameType && !minElo && !tagId && !positionHash && !repertoireId && deleted == DeletedFilter::Hide && kind == KindFilter::All;
}

// Allows positionHash and repertoireId, because they have already been turned into gameIds. Every
// other filter must be off for the id count to be the total.
bool GameListQuery::ids_alone() const {
  return gameIds && words.empty() && !eco && !result && !gameType && !minElo && !tagId && deleted == DeletedFilter::Hide && kind == KindFilter::All;
}

GameListQuery parse_game_list_query(const std::map<std::string, std::string>& query) {
  GameListQuery q;
  if (auto v = query_text(query, "page")) q.page = whole_number(*v, "page", 1, 1000000000);
  if (auto v = query_text(query, "limit")) q.limit = whole_number(*v, "limit", 1, MaxPageSize);
  if (auto v = query_text(query, "search")) {
    // Splits on whitespace, so "  carlsen  wijk " gives two words, and an all-space value gives
    // none.
    std::istringstream words(*v);
    for (std::string w; words >> w;) q.words.push_back(w);
  }
  if (auto v = query_text(query, "eco")) {
    // The length is checked before upper-casing. The value is used as a prefix, so "B9" later
    // matches B90 to B99.
    if (v->size() > 3) http::fail(400, "bad_request", "'eco' has at most 3 characters.");
    std::transform(v->begin(), v->end(), v->begin(), ::toupper);
    q.eco = v;
  }
  if (auto v = query_text(query, "tagId")) q.tagId = whole_number(*v, "tagId", 1, 999999999);
  if (auto v = query_text(query, "fen")) {
    std::string error;
    // The FEN is passed through repair_fen before parsing, and only the position's hash is kept
    // for the lookup.
    const auto pos = Position::from_fen(repair_fen(*v), &error);
    if (!pos) http::fail(400, "invalid_fen", "Not a position: " + error);
    q.positionHash = pos->hash();
  }
  if (auto v = query_text(query, "repId")) {
    q.repertoireId = parse_id(*v);
    if (!q.repertoireId) http::fail(400, "bad_request", "'repId' must be a collection id.");
  }
  if (auto v = query_text(query, "repMoveDepth")) q.repMoveDepth = whole_number(*v, "repMoveDepth", 1, 50);
  q.result = query_text(query, "result");
  q.gameType = query_text(query, "gameType");
  if (auto v = query_text(query, "minElo")) q.minElo = whole_number(*v, "minElo", 1, 4000);
  if (auto v = query_text(query, "sortBy")) {
    // Unknown fields are refused here, so order_by falls back to the date only for a value stored
    // on the collection.
    if (!sort_column(*v)) http::fail(400, "bad_request", "Unknown sort field: " + *v + ".");
    q.sortBy = v;
  }
  if (auto v = query_text(query, "sortDir")) {
    if (*v != "asc" && *v != "desc") http::fail(400, "bad_request", "'sortDir' must be asc or desc.");
    q.sortDir = v;
  }
  if (auto v = query_text(query, "showDeleted")) {
    if (*v == "hide") q.deleted = DeletedFilter::Hide;
    else if (*v == "all") q.deleted = DeletedFilter::All;
    else if (*v == "only") q.deleted = DeletedFilter::Only;
    else http::fail(400, "bad_request", "'showDeleted' must be hide, all or only.");
  }
  // An absent key compares unequal to "1". With both switches on or both off, the kind stays All.
  bool analyses = query_text(query, "analysis") == "1", rated = query_text(query, "model") == "1";
  if (analyses != rated) q.kind = analyses ? KindFilter::Analyses : KindFilter::Rated;
  return q;
}

std::optional<std::string> sort_column(const std::string& sort_by) {
  // importOrder and id both sort by the id column.
  static const std::map<std::string, std::string> columns = {
      {"white", "white"},       {"black", "black"},         {"event", "event"},       {"gameDate", "game_date"},
      {"result", "result"},     {"eco", "eco"},             {"moveCount", "ply_count"}, {"whiteElo", "white_elo"},
      {"blackElo", "black_elo"}, {"importOrder", "id"},     {"id", "id"}, {"comments", "has_comments"},
  };
  auto it = columns.find(sort_by);
  return it == columns.end() ? std::nullopt : std::optional(it->second);
}

std::string order_by(const std::string& sort_by, const std::string& dir) {
  const std::string column = sort_column(sort_by).value_or("game_date");
  const std::string d = dir == "asc" ? "asc" : "desc";
  // Other columns take id as a tiebreak in the same direction, which keeps page boundaries stable.
  // For example, ("whiteElo", "asc") gives "white_elo asc, id asc", and ("importOrder", "x") gives
  // "id desc".
  return column == "id" ? "id " + d : column + " " + d + ", id " + d;
}

std::string like_escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Backslash is LIKE's default escape character; "100%" becomes "100\%", so the % matches only
    // itself.
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace qm::collections
